#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"

namespace engine {

class Scene;
class Material;
class MeshRenderer;
class OcclusionCuller;

// One renderer's draw for this frame: what to draw, where, and its box in world space.
struct DrawItem {
    std::shared_ptr<Mesh> mesh;
    Material* material = nullptr; // never null: renderers without one get the fallback
    glm::mat4 model{1.0f};
    Bounds worldBounds;
    bool boundsKnown = true; // false for a mesh whose bounds were never computed
    bool castShadows = true;
    bool receiveShadows = true;
    const MeshRenderer* renderer = nullptr; // read for its hiddenFromCamera mark when culling
};

// The frame's draws: every enabled MeshRenderer on an active object whose MeshFilter holds a
// mesh with triangles.
class DrawList {
  public:
    void Collect(const Scene& scene, Material* fallback);
    // Indices of the items whose boxes meet the frustum and that no occlusion culler hid,
    // nearest first within each material so the depth test rejects hidden pixels early. Returns
    // how many the frustum kept that a culler hid.
    int Cull(const Frustum& frustum, const glm::vec3& eye, std::vector<uint32_t>& visible) const;
    // Indices of the items that cast shadows inside the given volume.
    void CullCasters(const Frustum& volume, std::vector<uint32_t>& casters) const;

    const std::vector<DrawItem>& items() const { return items_; }
    // The enabled occlusion cullers the last Collect met on active objects.
    const std::vector<OcclusionCuller*>& cullers() const { return cullers_; }

  private:
    std::vector<DrawItem> items_;
    std::vector<OcclusionCuller*> cullers_;
    mutable std::vector<float> distance_;
};

} // namespace engine
