#pragma once
#include <glm/glm.hpp>

namespace engine::physics_detail {

// Closest points between segment pq and triangle abc (`n` its unit normal); returns the squared
// distance, with the closest point of each in `onSegment` and `onTriangle`.
float SegmentTriangleClosest(const glm::vec3& p, const glm::vec3& q, const glm::vec3& a,
                             const glm::vec3& b, const glm::vec3& c, const glm::vec3& n,
                             glm::vec3& onSegment, glm::vec3& onTriangle);

// A capsule (the points within `radius` of segment p0-p1; a sphere when p0 == p1) moving by
// `motion` against one triangle, by conservative advancement on the exact distance: the first
// fraction of the motion (up to `maxFraction`) at which the capsule comes within `tolerance` of
// the triangle, with the contact normal (from the triangle towards the capsule) and the contact
// point on the triangle. Motion away from the triangle is never a hit, also when it starts in
// contact; motion into it from contact is a hit at fraction 0.
struct CapsuleCastHit {
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};
bool CapsuleTriangleCast(const glm::vec3& p0, const glm::vec3& p1, float radius,
                         const glm::vec3& motion, const glm::vec3& a, const glm::vec3& b,
                         const glm::vec3& c, const glm::vec3& n, float maxFraction, float tolerance,
                         CapsuleCastHit& hit);

} // namespace engine::physics_detail
