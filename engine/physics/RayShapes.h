#pragma once
#include <glm/glm.hpp>

namespace engine::physics_detail {

// Exact ray tests in a shape's own frame; `dir` has unit length. A ray that starts inside the
// solid reports nothing, one that starts on its surface going in reports distance 0. The normal
// is the outward surface normal at the hit.

// A box of half extents `half` centred on the origin.
bool RayBox(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& half, float maxDistance,
            float& distance, glm::vec3& normal);

// A capsule along Y: the points within `radius` of the segment from (0, -halfSegment, 0) to
// (0, halfSegment, 0).
bool RayCapsule(const glm::vec3& origin, const glm::vec3& dir, float radius, float halfSegment,
                float maxDistance, float& distance, glm::vec3& normal);

} // namespace engine::physics_detail
