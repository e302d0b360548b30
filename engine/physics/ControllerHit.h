#pragma once
#include <glm/glm.hpp>

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// One collider a character controller touched during a move, as reported to the behaviours of
// the controller's object. `point` lies on the touched collider; `normal` points from it towards
// the controller; `moveDirection` is the unit direction of the part of the move that made the
// contact and `moveLength` how far that part went before it. Pointers are good until the end of
// the frame.
struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;

    SceneObject* sceneObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace engine
