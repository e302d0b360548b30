#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    tangents.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::SetVertices(std::vector<glm::vec3>& v) {
    vertices.swap(v);
    ++version_;
}
void Mesh::SetTriangles(std::vector<uint32_t>& t) {
    triangles.swap(t);
    ++version_;
}
void Mesh::SetUVs(std::vector<glm::vec2>& t) {
    uv.swap(t);
    ++version_;
}
void Mesh::SetColors(std::vector<glm::vec4>& c) {
    colors.swap(c);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = vertices[0], hi = vertices[0];
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = {lo, hi};
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    const size_t n = vertices.size();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        // Clockwise winding faces the viewer in the left-handed convention, hence (c-a) x (b-a).
        glm::vec3 fn = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += fn;
        normals[b] += fn;
        normals[c] += fn;
    }
    for (auto& v : normals) {
        float len = glm::length(v);
        v = len > 0.0f ? v / len : glm::vec3(0, 1, 0);
    }
    ++version_;
}

void Mesh::RecalculateTangents() {
    const size_t n = vertices.size();
    std::vector<glm::vec3> tan(n, glm::vec3(0.0f)), bit(n, glm::vec3(0.0f));
    if (normals.size() != n) RecalculateNormals();
    if (uv.size() == n) {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            if (a >= n || b >= n || c >= n) continue;
            glm::vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            glm::vec2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            if (det == 0.0f) continue;
            float r = 1.0f / det;
            glm::vec3 t = (e1 * d2.y - e2 * d1.y) * r;
            glm::vec3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (uint32_t k : {a, b, c}) {
                tan[k] += t;
                bit[k] += bt;
            }
        }
    }
    tangents.resize(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 nn = normals[i];
        glm::vec3 t = tan[i] - nn * glm::dot(nn, tan[i]);
        float len = glm::length(t);
        if (len <= 1e-12f) {
            // Any vector across the normal will do where the texture gives no direction.
            glm::vec3 axis = std::abs(nn.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            t = glm::normalize(glm::cross(axis, nn));
        } else {
            t /= len;
        }
        float w = glm::dot(glm::cross(nn, t), bit[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = glm::vec4(t, w);
    }
    ++version_;
}

} // namespace engine
