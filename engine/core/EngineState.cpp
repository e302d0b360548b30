/*
 * Holds the engine-wide values and resets them by assigning into the existing objects, so
 * references bound to their members stay valid.
 */
#include "engine/core/EngineState.h"

namespace engine {

TimeState EngineState::time;
ApplicationState EngineState::application;
RenderStatsState EngineState::renderStats;
RenderSettingsState EngineState::renderSettings;
RenderScaleState EngineState::renderScale;
CursorState EngineState::cursor;
PhysicsState EngineState::physics;
AudioListenerState EngineState::audioListener;

// Clears field by field, so a field added to RenderStatsState needs its own line here.
void RenderStatsState::Reset() {
    backend = "none";
    drawCalls = shadowDrawCalls = visibleObjects = culledObjects = hiddenObjects = 0;
    renderScale = 1.0f;
    frameCpuMs.Clear();
    frames.Reset();
    meshUploadMs = 0.0;
}

void EngineState::Reset() {
    time = {};
    application = {};
    renderStats.Reset();
    renderSettings = {};
    renderScale = {};
    cursor = {};
    physics = {};
    audioListener = {};
}

} // namespace engine
