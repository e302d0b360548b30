#pragma once
#include <glm/glm.hpp>

namespace engine {
class CharacterController;
}

// Whether a block placed in a cell would shut the player in: the player's capsule, swept from
// where it stands along `sweep` (the way it is about to move), passes through the cell's cube.
// The physics step's trigger report cannot tell this on its own: it speaks of where the
// placement probe and the player were at the last step, and the probe has moved since.
bool CapsuleMeetsCell(glm::vec3 capsuleCentre, float height, float radius, glm::ivec3 cell,
                      glm::vec3 sweep = glm::vec3(0.0f));
// The same for the player's own controller at its object's position.
bool PlayerMeetsCell(const engine::CharacterController& controller, glm::ivec3 cell,
                     glm::vec3 sweep = glm::vec3(0.0f));
