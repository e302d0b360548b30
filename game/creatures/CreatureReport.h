#pragma once
#include <nlohmann/json.hpp>

class SpawnOnSurface;

// What the run report says about the creatures: how many the spawner has placed since the scene
// started, how many living ones are in the scene now, and how many the player has killed since the
// game started.
nlohmann::json CreatureReport(const SpawnOnSurface* spawner);
