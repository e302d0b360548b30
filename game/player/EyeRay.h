#pragma once
#include <glm/glm.hpp>

#include "engine/render/Ray.h"

namespace engine {
class Camera;
}

// The ray from the camera's own position (not its near plane, so reach is measured from the eye)
// through a point of the screen, in screen pixels with y up. A camera that draws its picture at
// another size than the screen still gets the same spot of the picture.
engine::Ray EyeRay(const engine::Camera& camera, glm::vec2 screenPixel);

// The point the aiming ray goes through: the integer halves of the screen size in pixels.
glm::vec2 ScreenCentre(glm::vec2 screenSize);
