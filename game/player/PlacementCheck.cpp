#include "game/player/PlacementCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

namespace {

// A placed block may touch the capsule, as the ground touches it; only a real overlap counts.
constexpr float kTouchTolerance = 1e-3f;
constexpr int kSearchSteps = 40;
constexpr int kSweepSamples = 8;

float DistanceToBox(glm::vec3 p, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 d = glm::max(glm::max(lo - p, p - hi), glm::vec3(0.0f));
    return glm::length(d);
}

// The distance from the segment a..b to the box: convex along the segment, so a ternary search
// finds its least value.
float SegmentToBox(glm::vec3 a, glm::vec3 b, glm::vec3 lo, glm::vec3 hi) {
    float s0 = 0.0f, s1 = 1.0f;
    for (int i = 0; i < kSearchSteps; ++i) {
        const float m0 = s0 + (s1 - s0) / 3.0f;
        const float m1 = s1 - (s1 - s0) / 3.0f;
        if (DistanceToBox(a + (b - a) * m0, lo, hi) < DistanceToBox(a + (b - a) * m1, lo, hi))
            s1 = m1;
        else
            s0 = m0;
    }
    return DistanceToBox(a + (b - a) * ((s0 + s1) * 0.5f), lo, hi);
}

} // namespace

bool CapsuleMeetsCell(glm::vec3 centre, float height, float radius, glm::ivec3 cell,
                      glm::vec3 sweep) {
    // Cell (i, j, k) fills x i..i+1, y j..j+1, z k-1..k.
    const glm::vec3 lo{static_cast<float>(cell.x), static_cast<float>(cell.y),
                       static_cast<float>(cell.z) - 1.0f};
    const glm::vec3 hi = lo + glm::vec3(1.0f);
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float reach = radius - kTouchTolerance;
    for (int i = 0; i <= kSweepSamples; ++i) {
        const glm::vec3 c = centre + sweep * (static_cast<float>(i) / kSweepSamples);
        const glm::vec3 a = c - glm::vec3(0.0f, half, 0.0f);
        const glm::vec3 b = c + glm::vec3(0.0f, half, 0.0f);
        if (SegmentToBox(a, b, lo, hi) < reach) return true;
    }
    return false;
}

bool PlayerMeetsCell(const engine::CharacterController& cc, glm::ivec3 cell, glm::vec3 sweep) {
    const engine::Transform& t = cc.sceneObject().transform();
    const glm::vec3 centre = t.position() + t.rotation() * cc.center();
    return CapsuleMeetsCell(centre, cc.height(), cc.radius(), cell, sweep);
}
