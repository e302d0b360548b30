#pragma once
#include <nlohmann/json.hpp>

// Adds the game's own entries (world, player, timings ...) to the run report.
void FillGameReport(nlohmann::json& report);
