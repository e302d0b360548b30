#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh an object shows. The mesh is shared: a mesh collider may use the same one.
class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
    const char* TypeName() const override { return "MeshFilter"; }
};

} // namespace engine
