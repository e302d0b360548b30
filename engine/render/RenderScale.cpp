#include "engine/render/RenderScale.h"

namespace engine {

float RenderScale::choice = 0.0f;
float RenderScale::inUse = 1.0f;
bool RenderScale::byCanvas = false;

void RenderScale::Reset() {
    choice = 0.0f;
    inUse = 1.0f;
    byCanvas = false;
}

} // namespace engine
