#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// The six planes of a view volume, taken from an OpenGL-style view-projection matrix; used to
// skip objects whose bounds lie wholly outside the view (or outside the sun's shadow box).
class Frustum {
  public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the box is certainly outside; boxes near a corner may pass.
    bool Intersects(const Bounds& worldBox) const;

    const std::array<glm::vec4, 6>& planes() const { return planes_; }

  private:
    std::array<glm::vec4, 6> planes_{}; // xyz inward normal, w offset
};

// The axis-aligned box around a local box after an object's transform.
Bounds TransformBounds(const Bounds& local, const glm::mat4& localToWorld);

} // namespace engine
