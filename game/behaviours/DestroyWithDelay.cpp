/*
 * Start schedules DestroySelf by its registered name; when it comes due, the whole object goes.
 */
#include "game/behaviours/DestroyWithDelay.h"

#include "engine/core/Scene.h"

DestroyWithDelay::DestroyWithDelay() {
    RegisterMethod("DestroySelf", [this] { DestroySelf(); });
}

void DestroyWithDelay::Start() {
    Invoke("DestroySelf", delay);
}

void DestroyWithDelay::DestroySelf() {
    engine::Destroy(&sceneObject());
}
