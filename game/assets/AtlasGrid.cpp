#include "game/assets/AtlasGrid.h"

#include <cmath>

#include "game/meshing/BlockTileUvs.h"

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
FaceTiles FaceTilesOf(uint8_t block) {
    const tile_uvs::FaceUvs& t = tile_uvs::FaceUvsOf(block);
    return {FromUv(t.side), FromUv(t.top), FromUv(t.bottom)};
}

} // namespace game
