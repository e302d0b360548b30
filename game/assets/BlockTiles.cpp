#include "game/assets/BlockTiles.h"

#include <cmath>

#include "game/meshing/BlockAtlas.h"

namespace game {
namespace {

// The meshes name a tile by the texture coordinates of its lower-left corner; the painter by its
// column and row from the image's top-left.
TileCoord FromUv(glm::vec2 uv) {
    return {static_cast<int>(std::lround(uv.x / kTileUv)),
            kAtlasTilesPerSide - 1 - static_cast<int>(std::lround(uv.y / kTileUv))};
}

} // namespace

// One table serves both: the atlas is painted where the chunk meshes look.
BlockTiles TilesOfBlock(uint8_t block) {
    const block_atlas::BlockTiles& t = block_atlas::TilesOf(block);
    return {FromUv(t.side), FromUv(t.top), FromUv(t.bottom)};
}

} // namespace game
