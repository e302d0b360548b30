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
    const char* TypeName() const override { return "MeshRenderer"; }
};

} // namespace engine
