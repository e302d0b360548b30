#pragma once
#include "engine/core/Scene.h"

class PlayerIO;
class SpawnOnSurface;

// Survival mode's share of the game scene: the spawner's creatures and ground layers, and the
// collected-items inventory with a picture for every kind that can reach it, whose tiles fill
// the player's items panel.
void SetupMainSceneCreatures(engine::Scene& scene, PlayerIO& io, SpawnOnSurface& spawner);

// One tile of the items panel: the kind's picture, and its count (with a shadow) on the last
// child.
engine::ObjectTemplate ItemTileTemplate();
