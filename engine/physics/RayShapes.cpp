/*
 * Finds where a ray first enters a box or a capsule. The box test narrows one interval of ray
 * distances by each pair of faces in turn. The capsule test takes the smallest entry distance
 * among its side and two end spheres, then works out the normal from the hit point. Both write
 * their outputs only on a hit.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

bool RayBox(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& half, float maxDistance,
            float& distance, glm::vec3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray stays between them or misses. Dividing would
        // give NaN for an origin exactly on a face.
        if (dir[i] == 0.0f) {
            if (origin[i] < -half[i] || origin[i] > half[i]) return false;
            continue;
        }
        const float inv = 1.0f / dir[i];
        float a = (-half[i] - origin[i]) * inv, b = (half[i] - origin[i]) * inv;
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            axis = i;
        }
        exit = std::min(exit, b);
    }
    // Entering behind the origin means the origin is inside.
    if (axis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return false;
    // With half extents of 1, an origin at x = -3 and direction +x, the x faces give 2 and 4, so
    // the distance is 2 and the normal is -x.
    distance = enter;
    normal = glm::vec3(0.0f);
    normal[axis] = dir[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

namespace {

// Nearest hit of the ray on a sphere the origin lies outside of.
bool RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center, float r,
               float& t) {
    const glm::vec3 m = origin - center;
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - r * r;
    if (c > 0.0f && b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    // Rounding can put a start on the surface slightly behind the origin.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

} // namespace

bool RayCapsule(const glm::vec3& origin, const glm::vec3& dir, float radius, float halfSegment,
                float maxDistance, float& distance, glm::vec3& normal) {
    const float y = std::clamp(origin.y, -halfSegment, halfSegment);
    const glm::vec3 nearestOnAxis(0.0f, y, 0.0f);
    const glm::vec3 off = origin - nearestOnAxis;
    // Strictly less, so a start on the surface still counts as a hit.
    if (glm::dot(off, off) < radius * radius) return false; // inside

    float best = std::numeric_limits<float>::infinity();
    // The side: the infinite cylinder, kept where it lies between the two sphere centres. The
    // union's first surface is the nearest of the side and the two spheres.
    const float a = dir.x * dir.x + dir.z * dir.z;
    // Along the axis the divisor below vanishes, and only the end spheres can be met.
    if (a > 1e-12f) {
        const float b = origin.x * dir.x + origin.z * dir.z;
        const float c = origin.x * origin.x + origin.z * origin.z - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            // The smaller root is the entry. For radius 1, an origin at x = -3 and direction +x: b
            // = -3, c = 8, disc = 1, t = 2.
            const float t = (-b - std::sqrt(disc)) / a;
            const float hy = origin.y + dir.y * t;
            if (t >= 0.0f && hy >= -halfSegment && hy <= halfSegment) best = t;
        }
    }
    for (float cy : {halfSegment, -halfSegment}) {
        float t;
        if (RaySphere(origin, dir, glm::vec3(0.0f, cy, 0.0f), radius, t) && t < best) best = t;
    }
    if (!(best <= maxDistance)) return false;
    distance = best;
    const glm::vec3 p = origin + dir * best;
    const glm::vec3 axisPoint(0.0f, std::clamp(p.y, -halfSegment, halfSegment), 0.0f);
    const glm::vec3 n = p - axisPoint;
    const float len = glm::length(n);
    // A zero radius puts the hit on the axis, where no outward direction exists.
    normal = len > 0.0f ? n / len : -dir;
    return true;
}

} // namespace engine::physics_detail
