/*
 * Turns a few numbers into keyframe tracks and bundles tracks into looping clips. Swings and bobs
 * share one sine sampler and differ in whether it fills a key's angles or its position, while a
 * fall is three hand-placed keys. Rest values go into the keys as given, so the caller must supply
 * the part's own pose.
 */
#include "game/assets/CreatureClips.h"

#include <cmath>
#include <numbers>

namespace game {

using namespace engine;

namespace {

// Keys per loop: enough that the linear steps between them read as a smooth swing.
constexpr int kKeys = 12;

template <class Pose>
AnimationTrack WaveTrack(const std::string& path, bool position, float phase, float length,
                         Pose pose) {
    AnimationTrack t{path, position, !position, false, {}};
    // Key 12 repeats key 0, so the loop closes without a jump. Twelve steps also put quarter
    // phases on keys: at phase 0.25, key 0 already has the full sine of 1.
    for (int i = 0; i <= kKeys; ++i) {
        const float f = static_cast<float>(i) / kKeys;
        const float s = std::sin(2.0f * std::numbers::pi_v<float> * (f + phase));
        Keyframe k;
        k.time = f * length;
        pose(k, s);
        t.keys.push_back(k);
    }
    return t;
}

} // namespace

AnimationTrack SwingTrack(const std::string& path, glm::vec3 swing, float phase, float length,
                          glm::vec3 rest) {
    return WaveTrack(path, false, phase, length,
                     [&](Keyframe& k, float s) { k.euler = rest + swing * s; });
}

AnimationTrack BobTrack(const std::string& path, glm::vec3 offset, float phase, float length,
                        glm::vec3 rest) {
    return WaveTrack(path, true, phase, length,
                     [&](Keyframe& k, float s) { k.position = rest + offset * s; });
}

AnimationTrack FallTrack(const std::string& path, glm::vec3 position, glm::vec3 euler,
                         float seconds, glm::vec3 restPosition) {
    AnimationTrack t{path, true, true, false, {}};
    // For 90 degrees in 0.5 s the middle key is 31.5 degrees at 0.3 s, leaving 58.5 for the last
    // 0.2 s.
    t.keys.push_back({0.0f, restPosition, glm::vec3(0.0f), glm::vec3(1.0f)});
    // Slow to start, then a thud.
    t.keys.push_back(
        {seconds * 0.6f, glm::mix(restPosition, position, 0.3f), euler * 0.35f, glm::vec3(1.0f)});
    t.keys.push_back({seconds, position, euler, glm::vec3(1.0f)});
    return t;
}

AnimationClip LoopClip(std::string name, float length, std::vector<AnimationTrack> tracks) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = true;
    c.tracks = std::move(tracks);
    return c;
}

} // namespace game
