#include "game/meshing/BlockTileUvs.h"

#include <array>

#include "game/blocks/Blocks.h"

namespace game::tile_uvs {
namespace {

// A tile by its column and row in the image, counted from the left and top edges.
constexpr glm::vec2 Tile(blocks::Tile t) {
    return {static_cast<float>(t.column) * kTileSize,
            1.0f - static_cast<float>(t.row + 1) * kTileSize};
}

// The catalogue's tiles in texture coordinates.
constexpr std::array<FaceUvs, 256> BuildTable() {
    std::array<FaceUvs, 256> t;
    for (int b = 0; b < 256; ++b) {
        const blocks::FaceTiles& f = blocks::Of(static_cast<uint8_t>(b)).tiles;
        t[static_cast<size_t>(b)] = {Tile(f.side), Tile(f.top), Tile(f.bottom)};
    }
    return t;
}

constexpr std::array<FaceUvs, 256> kTable = BuildTable();

} // namespace

const FaceUvs& FaceUvsOf(uint8_t block) {
    return kTable[block];
}

} // namespace game::tile_uvs
