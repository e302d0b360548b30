#include "game/RenderReport.h"

#include "engine/render/RenderStats.h"
#include "game/scenes/LaunchSettings.h"
#include "game/world/World.h"

namespace {

const char* ModeName(int mode) {
    switch (mode) {
    case 0:
        return "Fast";
    case 1:
        return "Fancy";
    case 2:
        return "Insane";
    default:
        return "unknown";
    }
}

} // namespace

void FillRenderReport(nlohmann::json& report) {
    using engine::RenderStats;
    report["render"] = {{"backend", RenderStats::backend},
                        {"drawCalls", RenderStats::drawCalls},
                        {"frameCpuMs", RenderStats::frameCpuMs.Median()}};
    if (const World* w = World::currentWorld)
        report["graphicsMode"] = ModeName(static_cast<int>(w->gMode));
    else if (const auto& m = LaunchSettings::Get().graphicsMode)
        report["graphicsMode"] = ModeName(*m);
    else
        report["graphicsMode"] = nullptr;
}
