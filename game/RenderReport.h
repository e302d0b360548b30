#pragma once
#include <nlohmann/json.hpp>

// Adds what the renderer did to the run report: "render" {"backend", "drawCalls", "frameCpuMs",
// "renderScale", "measuredFrames", "frameIntervalMs" {"median", "p99", "worst"}, "framesOver50Ms",
// "cpuMsPerFrame"} and "graphicsMode" ("Fast", "Fancy" or "Insane"; null outside the game scene
// when no mode was asked for).
void FillRenderReport(nlohmann::json& report);

// "Fast", "Fancy" or "Insane" for the modes 0 to 2, "unknown" for anything else.
const char* GraphicsModeName(int mode);

// Whether the frames from now on count in the frame intervals: in the game scene once its first
// build is done, elsewhere from the first frame on.
bool FrameMeterMayStart();
