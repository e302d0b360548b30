#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace game {

// The block atlas is 8 x 8 tiles of 16 pixels. A tile is named by its column and row counted from
// the image's left and top edges.
constexpr int kAtlasTilesPerSide = 8;
constexpr int kTilePixels = 16;
constexpr int kAtlasPixels = kAtlasTilesPerSide * kTilePixels;
constexpr float kTileUv = 1.0f / kAtlasTilesPerSide;

struct TileCoord {
    int column = 0;
    int row = 0;
    friend bool operator==(TileCoord, TileCoord) = default;
};

// The tiles of one block's faces.
struct FaceTiles {
    TileCoord side, top, bottom;
};

// Identifiers 1 to 35 have their own tiles; every other one shows the soil tile on all faces.
FaceTiles FaceTilesOf(uint8_t block);

// Texture coordinates of the tile's lower-left corner; v runs bottom to top, so row 0 is at
// v = 0.875.
inline glm::vec2 TileUvOrigin(TileCoord t) {
    return {static_cast<float>(t.column) * kTileUv, 1.0f - static_cast<float>(t.row + 1) * kTileUv};
}

} // namespace game
