#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace game {

// Where each block id's faces lie in the block atlas, for the chunk meshes: 8 x 8 tiles of
// 0.125 x 0.125 in texture space, u to the right and v upwards, each tile named by its lower-left
// corner.
namespace tile_uvs {

inline constexpr float kTileSize = 0.125f;

struct FaceUvs {
    glm::vec2 side;
    glm::vec2 top;
    glm::vec2 bottom;
};

// Every identifier has an entry; those without a picture of their own show the first tile.
const FaceUvs& FaceUvsOf(uint8_t block);

// The four corners of a tile, in the order Corner's values index.
enum class Corner : uint8_t { LL, LR, UL, UR };

inline glm::vec2 CornerOf(glm::vec2 tile, Corner c) {
    switch (c) {
    case Corner::LL:
        return tile;
    case Corner::LR:
        return {tile.x + kTileSize, tile.y};
    case Corner::UL:
        return {tile.x, tile.y + kTileSize};
    case Corner::UR:
        return {tile.x + kTileSize, tile.y + kTileSize};
    }
    return tile;
}

} // namespace tile_uvs
} // namespace game
