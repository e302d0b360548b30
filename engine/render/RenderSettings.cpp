#include "engine/render/RenderSettings.h"

namespace engine {

bool RenderSettings::fog = false;
glm::vec3 RenderSettings::fogColor{0.72f, 0.82f, 0.95f};
float RenderSettings::fogDensity = 0.012f;
glm::vec3 RenderSettings::skyColor{0.53f, 0.73f, 0.96f};
glm::vec3 RenderSettings::horizonColor{0.78f, 0.87f, 0.97f};
bool RenderSettings::sunDisc = true;
glm::vec3 RenderSettings::ambientLight{0.45f, 0.47f, 0.52f};

void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.72f, 0.82f, 0.95f};
    fogDensity = 0.012f;
    skyColor = {0.53f, 0.73f, 0.96f};
    horizonColor = {0.78f, 0.87f, 0.97f};
    sunDisc = true;
    ambientLight = {0.45f, 0.47f, 0.52f};
}

} // namespace engine
