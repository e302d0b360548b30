/*
 * Each frame, removes its object if the creature reference no longer resolves.
 */
#include "game/creatures/CreatureHolder.h"

#include "engine/core/Scene.h"

void CreatureHolder::Update() {
    if (!creature) engine::Destroy(&sceneObject());
}
