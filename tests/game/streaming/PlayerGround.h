#pragma once
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "game/world/World.h"

// Where the player's feet are, and the ground below them, read from the block grid.
namespace player_ground {

inline float FeetY(const engine::SceneObject& player) {
    const auto* cc = player.GetComponent<engine::CharacterController>();
    return player.transform().position().y + cc->center().y - cc->height() * 0.5f;
}

// The cell column that holds a scene point (the cell (x, y, z) fills z - 1 .. z).
inline glm::ivec2 ColumnAt(glm::vec3 p) {
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.z)) + 1};
}

// The top of the highest cube cell at most `depth` below `feet` in the column, or -1. Plants are
// walked through.
inline int GroundTop(const World& w, glm::ivec2 column, float feet, int depth) {
    for (int y = static_cast<int>(std::floor(feet + 0.1f)) - 1; y >= feet - depth && y >= 0; --y) {
        BlockId b = w.GetBlock(column.x, y, column.y);
        if (b != 0 && b < 29) return y + 1;
    }
    return -1;
}

// The feet rest on a cell's top face. The capsule may rest on the rim of a neighbouring column,
// so the whole foot is looked under.
inline bool FeetOnABlockTop(const World& w, const engine::SceneObject& player) {
    const glm::vec3 pos = player.transform().position();
    const float feet = FeetY(player);
    for (float dx : {-0.5f, 0.0f, 0.5f})
        for (float dz : {-0.5f, 0.0f, 0.5f}) {
            int top = GroundTop(w, ColumnAt(pos + glm::vec3(dx, 0, dz)), feet, 2);
            if (top >= 0 && std::abs(feet - top) < 0.15f) return true;
        }
    return false;
}

} // namespace player_ground
