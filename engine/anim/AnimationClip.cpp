/*
 * Finds the pose of one track at a given time by blending the two keys around it; rotations are
 * blended as quaternions and returned as Euler angles.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine {

Keyframe AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Keyframe{};
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    // Time now lies strictly inside the track, so both neighbours exist; with keys at 1 and 3,
    // time 1.5 gives f = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    Keyframe k;
    k.time = time;
    k.position = glm::mix(a.position, b.position, f);
    k.scale = glm::mix(a.scale, b.scale, f);
    k.euler = Transform::ToEuler(
        glm::slerp(Transform::FromEuler(a.euler), Transform::FromEuler(b.euler), f));
    return k;
}

} // namespace engine
