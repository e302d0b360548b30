#include "game/GameReport.h"

#include "engine/core/Timings.h"
#include "game/RenderReport.h"
#include "game/scenes/LaunchSettings.h"
#include "game/world/World.h"

void FillGameReport(nlohmann::json& report) {
    const LaunchSettings& ls = LaunchSettings::Get();
    report["seed"] = ls.seed ? nlohmann::json(*ls.seed) : nlohmann::json();
    if (const World* w = World::currentWorld) {
        report["seed"] = w->s;
        report["world"] = {{"width", w->worldWidth},
                           {"height", w->worldHeight},
                           {"chunkSize", w->chunkSize},
                           {"fromSaveFile", w->worldIsFromSaveFile},
                           {"seed", w->s}};
    }
    nlohmann::json timings = nlohmann::json::object();
    for (auto& [name, ms] : engine::Timings::All()) timings[name] = ms;
    report["timings"] = timings;
    FillRenderReport(report);
}
