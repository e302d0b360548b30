#pragma once
#include <glm/glm.hpp>

namespace game {

// The look of the game's sky and sun: a clear day. The ambient light and the sun together bring
// a sunlit top face to about full brightness, so the lit modes show the atlas at about the
// brightness the unlit mode does, with faces away from the sun darker.
struct DaySky {
    glm::vec3 zenith{0.47f, 0.67f, 0.95f};
    glm::vec3 horizon{0.76f, 0.86f, 0.97f};
    glm::vec3 ambient{0.56f, 0.58f, 0.64f};
    glm::vec3 sunColor{1.0f, 0.95f, 0.84f};
    float sunIntensity = 0.6f;
    float shadowStrength = 0.7f;
    // Fog thick enough to hide the edge of the loaded world: about 75 % at the view distance,
    // a light haze at half of it.
    float FogDensity(float viewDistanceInBlocks) const {
        return 1.18f / (viewDistanceInBlocks > 1.0f ? viewDistanceInBlocks : 1.0f);
    }
};

} // namespace game
