/*
 * Answers what was hit, for ray casts and controller hits alike, by asking the stored collider at
 * the time of the call. Nothing is cached, so the collider must still be alive; a null collider
 * gives null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerHit.h"

namespace engine {

SceneObject* RaycastHit::sceneObject() const {
    return collider ? &collider->sceneObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

SceneObject* ControllerHit::sceneObject() const {
    return collider ? &collider->sceneObject() : nullptr;
}
Transform* ControllerHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Rigidbody* ControllerHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

} // namespace engine
