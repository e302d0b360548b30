#pragma once
#include <glm/glm.hpp>

namespace engine {
class CharacterController;
}

// Whether the capsule standing at `position` and walking along `direction` (horizontal, any
// length) faces a step one block high with room on top for the whole capsule and room above its
// head to hop: something at knee height just ahead, nothing ahead from the step's top to a
// capsule's height above it, nothing over the head.
bool OneBlockStepAhead(const engine::CharacterController& controller, glm::vec3 position,
                       glm::vec3 direction);
