#pragma once
#include <glm/glm.hpp>

namespace engine {

// Scene-wide drawing settings.
struct RenderSettings {
    static bool& fog;
    static glm::vec3& fogColor;
    static float& fogDensity;
    static glm::vec3& skyColor;     // the sky straight up
    static glm::vec3& horizonColor; // the sky at the horizon (the fog colour while fog is on)
    static bool& sunDisc;           // draw the sun in the sky
    static glm::vec3& ambientLight;
    static void Reset();
};

} // namespace engine
