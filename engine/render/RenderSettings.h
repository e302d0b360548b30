#pragma once
#include <glm/glm.hpp>

namespace engine {

// Scene-wide drawing settings.
struct RenderSettings {
    static bool fog;
    static glm::vec3 fogColor;
    static float fogDensity;
    static glm::vec3 skyColor;
    static glm::vec3 ambientLight;
    static void Reset();
};

} // namespace engine
