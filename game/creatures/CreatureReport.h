#pragma once
#include <nlohmann/json.hpp>

class SpawnOnSurface;

// What the run report says about the creatures: how many the spawner has placed since the scene
// started, and how many living ones are in the scene now.
nlohmann::json CreatureReport(const SpawnOnSurface* spawner);
