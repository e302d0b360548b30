/*
 * Binds the static scale settings to EngineState's fields; Reset assigns over them, so the
 * references stay valid.
 */
#include "engine/render/RenderScale.h"

#include "engine/core/EngineState.h"

namespace engine {

float& RenderScale::choice = EngineState::renderScale.choice;
float& RenderScale::inUse = EngineState::renderScale.inUse;
bool& RenderScale::byCanvas = EngineState::renderScale.byCanvas;

void RenderScale::Reset() {
    EngineState::renderScale = {};
}

} // namespace engine
