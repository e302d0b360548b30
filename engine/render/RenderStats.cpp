#include "engine/render/RenderStats.h"

namespace engine {

std::string RenderStats::backend = "none";
int RenderStats::drawCalls = 0;
int RenderStats::shadowDrawCalls = 0;
int RenderStats::visibleObjects = 0;
int RenderStats::culledObjects = 0;
float RenderStats::renderScale = 1.0f;
FrameTimeHistogram RenderStats::frameCpuMs;
FrameMeter RenderStats::frames;
double RenderStats::meshUploadMs = 0.0;

void RenderStats::Reset() {
    backend = "none";
    drawCalls = shadowDrawCalls = visibleObjects = culledObjects = 0;
    renderScale = 1.0f;
    frameCpuMs.Clear();
    frames.Reset();
    meshUploadMs = 0.0;
}

} // namespace engine
