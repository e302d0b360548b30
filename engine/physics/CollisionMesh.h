#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// What a mesh collider reads of a mesh: positions and 32-bit triangle indices. `version` grows
// with every change, so a collider built from it knows when to rebuild. A drawn mesh is one of
// these too (render/Mesh.h), so the same triangles can be handed to physics without a copy.
class CollisionMesh {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;

    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

  protected:
    uint64_t version_ = 1;
};

} // namespace engine
