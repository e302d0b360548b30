#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Frustum.h"

namespace engine {

// Knows, better than the view frustum can, which meshes the camera cannot see this frame: those
// walled off behind others. The renderer asks every enabled one once a frame, after the scene's
// updates and before the camera pass, with the camera where it will draw from; the mesh renderers
// it marks `hiddenFromCamera` are left out of that pass. They still cast shadows, since a mesh out
// of sight can throw its shadow into view.
class OcclusionCuller : public Component {
  public:
    virtual void MarkHidden(const glm::vec3& eye, const Frustum& view) = 0;
};

} // namespace engine
