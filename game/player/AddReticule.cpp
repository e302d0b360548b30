/*
 * Keeps a flag that is set while trigger callbacks report a collider tagged Player and cleared
 * when such a collider leaves.
 */
#include "game/player/AddReticule.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

void AddReticule::OnTriggerEnter(engine::Collider& other) {
    OnTriggerStay(other);
}

void AddReticule::OnTriggerStay(engine::Collider& other) {
    if (other.sceneObject().CompareTag("Player")) touchingPlayer = true;
}

void AddReticule::OnTriggerExit(engine::Collider& other) {
    if (other.sceneObject().CompareTag("Player")) touchingPlayer = false;
}
