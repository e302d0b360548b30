/*
 * Gives the drawing settings static names that refer to the fields of EngineState::renderSettings,
 * so a write through either is seen by both. Reset assigns default values over that same object,
 * which keeps the references bound.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/EngineState.h"

namespace engine {

bool& RenderSettings::fog = EngineState::renderSettings.fog;
glm::vec3& RenderSettings::fogColor = EngineState::renderSettings.fogColor;
float& RenderSettings::fogDensity = EngineState::renderSettings.fogDensity;
glm::vec3& RenderSettings::skyColor = EngineState::renderSettings.skyColor;
glm::vec3& RenderSettings::horizonColor = EngineState::renderSettings.horizonColor;
bool& RenderSettings::sunDisc = EngineState::renderSettings.sunDisc;
glm::vec3& RenderSettings::ambientLight = EngineState::renderSettings.ambientLight;

void RenderSettings::Reset() {
    EngineState::renderSettings = {};
}

} // namespace engine
