/*
 * Keeps `isPress` true from a pointer-down event until the next pointer-up, and logs both.
 */
#include "game/player/PointerScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void PointerScript::OnPointerDown() {
    isPress = true;
    engine::Log::Info("{}Game Object Click in Progress", sceneObject().name);
}

void PointerScript::OnPointerUp() {
    isPress = false;
    engine::Log::Info("{}No longer being clicked", sceneObject().name);
}
