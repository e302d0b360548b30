#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// A CPU-side triangle mesh: positions, 32-bit triangle indices, one texture-coordinate channel and
// RGBA vertex colours, with bounds, normals and tangents recomputed on request. `version` grows
// with every change so that colliders and the GPU copy know when to rebuild.
class Mesh {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;

    void Clear();
    // Replace the content; the vectors are swapped in, so the caller's buffers keep their capacity
    // for the next build.
    void SetVertices(std::vector<glm::vec3>& v);
    void SetTriangles(std::vector<uint32_t>& t);
    void SetUVs(std::vector<glm::vec2>& t);
    void SetColors(std::vector<glm::vec4>& c);

    void RecalculateBounds();
    void RecalculateNormals();
    void RecalculateTangents();

    const Bounds& bounds() const { return bounds_; }
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }
    size_t vertexCount() const { return vertices.size(); }

  private:
    Bounds bounds_;
    uint64_t version_ = 1;
};

} // namespace engine
