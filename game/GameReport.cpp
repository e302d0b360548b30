#include "game/GameReport.h"

#include "engine/core/Timings.h"
#include "game/scenes/LaunchSettings.h"

void FillGameReport(nlohmann::json& report) {
    const LaunchSettings& ls = LaunchSettings::Get();
    report["seed"] = ls.seed ? nlohmann::json(*ls.seed) : nlohmann::json();
    nlohmann::json timings = nlohmann::json::object();
    for (auto& [name, ms] : engine::Timings::All()) timings[name] = ms;
    report["timings"] = timings;
}
