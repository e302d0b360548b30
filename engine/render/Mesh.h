#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

// A CPU-side triangle mesh: positions, 32-bit triangle indices, one texture-coordinate channel and
// RGBA vertex colours, with bounds, normals and tangents recomputed on request. `version` grows
// with every change so that colliders and the GPU copy know when to rebuild.
class Mesh : public CollisionMesh {
  public:
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colors;

    // Normals and tangents are worked out when first read after a Recalculate call, from the mesh
    // as it then stands: a collision mesh nobody draws never pays for them, and tangents cost
    // nothing until a material needs them. Empty when never set or recalculated.
    const std::vector<glm::vec3>& normals() const;
    const std::vector<glm::vec4>& tangents() const;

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

    // Worked out when first read after RecalculateBounds, like the normals.
    const Bounds& bounds() const;
    size_t vertexCount() const { return vertices.size(); }

  private:
    void ComputeBounds() const;
    void ComputeNormals() const;
    void ComputeTangents() const;

    mutable Bounds bounds_;
    mutable bool boundsPending_ = false;
    mutable std::vector<glm::vec3> normals_;
    mutable std::vector<glm::vec4> tangents_;
    mutable bool normalsPending_ = false;
    mutable bool tangentsPending_ = false;
};

} // namespace engine
