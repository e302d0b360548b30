#include "game/meshing/BlockTileUvs.h"

#include <array>

namespace game::tile_uvs {
namespace {

// A tile by its column and row in the image, counted from the left and top edges.
constexpr glm::vec2 Tile(int column, int row) {
    return {static_cast<float>(column) * kTileSize, 1.0f - static_cast<float>(row + 1) * kTileSize};
}

constexpr FaceUvs Same(int column, int row) {
    return {Tile(column, row), Tile(column, row), Tile(column, row)};
}

// Blocks whose top differs from their sides and whose bottom matches the top.
constexpr FaceUvs Capped(glm::vec2 side, glm::vec2 cap) {
    return {side, cap, cap};
}

constexpr std::array<FaceUvs, 256> BuildTable() {
    std::array<FaceUvs, 256> t;
    t.fill(Same(0, 0));
    // Rows 0 to 4 of the image in identifier order. Column 5 of row 1 and column 4 of row 3 hold
    // the caps of blocks 13 and 27; column 6 of rows 3 and 4 is unused.
    t[1] = Same(0, 0);
    t[2] = {Tile(1, 0), Tile(2, 0), Tile(0, 0)}; // grass: grass top, ground bottom
    t[3] = Same(3, 0);
    t[4] = Same(4, 0);
    t[5] = Same(5, 0);
    t[6] = Same(6, 0);
    t[7] = Same(7, 0);
    t[8] = Same(0, 1);
    t[9] = Same(1, 1);
    t[10] = Same(2, 1);
    t[11] = Same(3, 1);
    t[12] = Same(4, 1);
    t[13] = Capped(Tile(6, 1), Tile(5, 1)); // trunk: rings on both ends
    t[14] = Same(7, 1);
    t[15] = Same(0, 2);
    t[16] = Same(1, 2);
    t[17] = Same(2, 2);
    t[18] = Same(3, 2);
    t[19] = Same(4, 2);
    t[20] = Same(5, 2);
    t[21] = Capped(Tile(6, 2), Tile(0, 2)); // its ends share block 15's picture
    t[22] = Same(7, 2);
    t[23] = Same(0, 3);
    t[24] = Same(1, 3);
    t[25] = Same(2, 3);
    t[26] = Same(3, 3);
    t[27] = Capped(Tile(5, 3), Tile(4, 3));
    t[28] = Same(7, 3);
    t[29] = Same(0, 4);
    t[30] = Same(1, 4);
    t[31] = Same(2, 4);
    t[32] = Same(3, 4);
    t[33] = Same(4, 4);
    t[34] = Same(5, 4);
    t[35] = Same(7, 4);
    return t;
}

constexpr std::array<FaceUvs, 256> kTable = BuildTable();

} // namespace

const FaceUvs& FaceUvsOf(uint8_t block) {
    return kTable[block];
}

} // namespace game::tile_uvs
