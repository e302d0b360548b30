#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Camera;
class Scene;

// Where a script's aim is to turn the camera (see InputScript): toward the middle of the nearest
// active object that has the first of `tags` any object has, as the yaw and pitch still to turn,
// in radians times the pixels a radian spans at the middle of the screen. The middle of an
// object is that of its enabled colliders' bounds (a creature's body, not its feet), else its
// position. The scene's physics is brought up to date first, as a ray cast would.
std::optional<glm::vec2> ScriptAimOffset(Scene& scene, const Camera& camera,
                                         const std::vector<std::string>& tags);

} // namespace engine
