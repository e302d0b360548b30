#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/OcclusionCuller.h"
#include "game/world/ChunkSight.h"

class World;

// Leaves out of the camera pass the chunks near the eye that solid cells wall off from it, the
// caves under the ground above all: a software driver sets up every triangle it is given and
// tests every pixel of it, hidden or not. Sits beside the World; chunks beyond the streamed view
// and any eye outside the world's box are left to the frustum.
class ChunkOcclusion : public engine::OcclusionCuller {
  public:
    void MarkHidden(const glm::vec3& eye, const engine::Frustum& view) override;
    void OnDisable() override { ShowAll(); }
    void OnDestroy() override { ShowAll(); }

    // Chunks left out in the last frame.
    size_t hiddenCount() const { return hidden_.size(); }
    const char* TypeName() const override { return "ChunkOcclusion"; }

  private:
    void ShowAll();

    ChunkSight sight_;
    std::vector<glm::ivec3> hidden_;
};
