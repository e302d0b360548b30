#pragma once
#include <nlohmann/json.hpp>

// Adds what the renderer did to the run report: "render" {"backend", "drawCalls", "frameCpuMs"}
// and "graphicsMode" ("Fast", "Fancy" or "Insane"; null outside the game scene when no mode was
// asked for).
void FillRenderReport(nlohmann::json& report);
