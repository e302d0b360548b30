/*
 * Turns the renderer's running statistics into the "render" part of the run report and names the
 * graphics mode in use. It also decides when frame timing may begin, so that the long frames of
 * world loading stay out of the interval figures reported here.
 */
#include "game/RenderReport.h"

#include "engine/core/Timings.h"
#include "engine/render/RenderStats.h"
#include "game/state/LaunchSettings.h"
#include "game/world/World.h"

const char* GraphicsModeName(int mode) {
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

void FillRenderReport(nlohmann::json& report) {
    using engine::RenderStats;
    const engine::FrameMeter& fm = RenderStats::frames;
    // The count, the median, the percentiles and the slow-frame count all come from this one
    // histogram, so "measuredFrames" is the sample size behind them. "frameCpuMs" comes from a
    // separate one.
    const engine::FrameTimeHistogram& iv = fm.intervalsMs();
    report["render"] = {
        {"backend", RenderStats::backend},
        {"drawCalls", RenderStats::drawCalls},
        {"hiddenObjects", RenderStats::hiddenObjects},
        {"frameCpuMs", RenderStats::frameCpuMs.Median()},
        {"renderScale", RenderStats::renderScale},
        {"measuredFrames", iv.count()},
        {"frameIntervalMs",
         {{"median", iv.Median()}, {"p99", iv.Percentile(0.99)}, {"worst", iv.worst()}}},
        {"framesOver50Ms", iv.CountOver(50.0)},
        {"cpuMsPerFrame", fm.cpuMsPerFrame()}};
    // A live world's mode wins over the one asked for at launch, because it is the mode actually
    // in use.
    if (const World* w = World::currentWorld)
        report["graphicsMode"] = GraphicsModeName(static_cast<int>(w->gMode));
    else if (const auto& m = LaunchSettings::Get().graphicsMode)
        report["graphicsMode"] = GraphicsModeName(*m);
    else
        report["graphicsMode"] = nullptr;
}

bool FrameMeterMayStart() {
    // The game scene builds the view behind its loading screen, in long frames by design; what
    // follows is play.
    if (const World* w = World::currentWorld) return w->worldInitialized && !w->Loading();
    // Without a world there is no loading to wait for.
    return true;
}
