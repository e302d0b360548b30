/*
 * Gives the renderer's counters static names that refer to the fields of EngineState::renderStats,
 * so the renderer and whoever reads the report share one set of values. Reset is passed on to that
 * object, which stays in place, so the references remain valid.
 */
#include "engine/render/RenderStats.h"

#include "engine/core/EngineState.h"

namespace engine {

std::string& RenderStats::backend = EngineState::renderStats.backend;
int& RenderStats::drawCalls = EngineState::renderStats.drawCalls;
int& RenderStats::shadowDrawCalls = EngineState::renderStats.shadowDrawCalls;
int& RenderStats::visibleObjects = EngineState::renderStats.visibleObjects;
int& RenderStats::culledObjects = EngineState::renderStats.culledObjects;
int& RenderStats::hiddenObjects = EngineState::renderStats.hiddenObjects;
float& RenderStats::renderScale = EngineState::renderStats.renderScale;
FrameTimeHistogram& RenderStats::frameCpuMs = EngineState::renderStats.frameCpuMs;
FrameMeter& RenderStats::frames = EngineState::renderStats.frames;
double& RenderStats::meshUploadMs = EngineState::renderStats.meshUploadMs;

void RenderStats::Reset() {
    EngineState::renderStats.Reset();
}

} // namespace engine
