/*
 * Tests world-space boxes against the six planes of a view-projection matrix, and carries local
 * boxes into world space for that test.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm stores columns).
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A visible point has x, y and z between -w and w in clip space; each bound is one plane, so
    // r3 + r0 stands for x >= -w.
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes_) {
        // The box corner farthest along the plane's normal.
        glm::vec3 far{p.x >= 0.0f ? b.max.x : b.min.x, p.y >= 0.0f ? b.max.y : b.min.y,
                      p.z >= 0.0f ? b.max.z : b.min.z};
        if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
    glm::vec3 c = local.center();
    glm::vec3 e = (local.max - local.min) * 0.5f;
    glm::vec3 wc = glm::vec3(m * glm::vec4(c, 1.0f));
    glm::vec3 we{0.0f};
    // Absolute values keep the axes from cancelling: a half-size of 1 turned 45 degrees grows to
    // 0.707 + 0.707 = 1.414.
    for (int col = 0; col < 3; ++col)
        for (int r = 0; r < 3; ++r) we[r] += std::abs(m[col][r]) * e[col];
    return {wc - we, wc + we};
}

} // namespace engine
