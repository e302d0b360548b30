#include <algorithm>

#include "engine/core/Log.h"
#include "game/world/World.h"

using namespace engine;

void World::PlacePlayerForWorldSize(int32_t sceneBlockWidth, int32_t sceneBlockHeight) {
    SceneObject* p = player.Get();
    if (!p || sceneBlockWidth <= 0) return;
    const glm::vec3 was = p->transform().position();
    const float scale = static_cast<float>(worldBlockWidth()) / static_cast<float>(sceneBlockWidth);
    // Across the columns in proportion (the centre stays the centre), and as high above the top
    // or below it as before. Within the columns whatever the scene chose: x fills 0 .. width and
    // z, a cell filling z - 1 .. z, fills -1 .. width - 1.
    const float width = static_cast<float>(worldBlockWidth());
    glm::vec3 at{was.x * scale, was.y + static_cast<float>(worldBlockHeight() - sceneBlockHeight),
                 (was.z + 1.0f) * scale - 1.0f};
    at.x = std::clamp(at.x, 0.5f, width - 0.5f);
    at.z = std::clamp(at.z, -0.5f, width - 1.5f);
    p->transform().SetPosition(at);
    Log::Info("World: the player starts at ({}, {}, {}) for the saved world's size", at.x, at.y,
              at.z);
    TrackPlayer();
}
