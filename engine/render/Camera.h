#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClear { Sky, SolidColor };

// A perspective view from its object's position along the object's forward axis (+Z), with +Y
// up and +X to the right on screen. Screen positions are in pixels with y up from the bottom;
// the renderer keeps pixelWidth/pixelHeight at the size of the image it draws.
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f; // vertical, in degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    CameraClear clearMode = CameraClear::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f}; // with CameraClear::SolidColor
    int pixelWidth = 1280;
    int pixelHeight = 720;

    float aspect() const;
    // World to camera space: the camera at the origin looking along +Z.
    glm::mat4 worldToCameraMatrix() const;
    // Camera space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // The ray through a screen point, starting on the near plane.
    Ray ScreenPointToRay(glm::vec2 pixel) const;
    // Pixels (y up) and, in z, the distance in front of the camera along its forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    // The camera that draws the game: the first enabled one on an active object tagged
    // "MainCamera", else the first enabled one; nullptr when there is none.
    static Camera* main();

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "Camera"; }

  private:
    bool registered_ = false;
};

} // namespace engine
