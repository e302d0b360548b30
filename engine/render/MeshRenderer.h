#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object's MeshFilter mesh with a material.
class MeshRenderer : public Component {
  public:
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    // Set by an OcclusionCuller for the frame when nothing of the mesh can be seen.
    bool hiddenFromCamera = false;
    const char* TypeName() const override { return "MeshRenderer"; }
};

} // namespace engine
