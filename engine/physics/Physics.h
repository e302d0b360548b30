#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Whether a query reports trigger colliders: as `Physics::queriesHitTriggers` says, never, or
// always.
enum class TriggerHits { AsSet, Ignore, Collide };

// Queries against the physics world of the current scene. Every query first brings the world up
// to date with the objects' transforms, so it sees the colliders as they stand at the call.
// Rays start at `origin`; `direction` need not be of unit length. A ray that starts inside a box
// or capsule does not report that collider, and mesh triangles are hit from their front side only
// unless `queriesHitBackfaces` is set.
class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kIgnoreRaycastLayer = LayerMask::Bit(LayerMask::kIgnoreRaycast);
    static constexpr uint32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;

    static bool& queriesHitTriggers;  // false
    static bool& queriesHitBackfaces; // false

    // The nearest hit within `maxDistance` (a hit exactly at that distance counts) on a collider
    // whose object's layer is in `layerMask`.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        TriggerHits triggers = TriggerHits::AsSet);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        TriggerHits triggers = TriggerHits::AsSet);
    // The nearest hit on every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              TriggerHits triggers = TriggerHits::AsSet);

    // Acceleration of rigid bodies that use gravity; (0, -9.81, 0) at start.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);

    // Brings the current scene's world up to date now (queries and steps do it by themselves).
    static void SyncTransforms();
};

} // namespace engine
