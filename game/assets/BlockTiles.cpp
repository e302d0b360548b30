#include "game/assets/BlockTiles.h"

#include <array>

namespace game {
namespace {

struct Entry {
    TileCoord side;
    TileCoord top;    // column -1: as the side
    TileCoord bottom; // column -1: as the top
};

constexpr TileCoord kSame{-1, -1};

// Index = block id; entry 0 (air) is never drawn.
constexpr std::array<Entry, 36> kTable = {{
    {{0, 0}, kSame, kSame},   // 0 air
    {{0, 0}, kSame, kSame},   // 1 soil
    {{1, 0}, {2, 0}, {0, 0}}, // 2 grass: grassy top, soil underneath
    {{3, 0}, kSame, kSame},   // 3 stone
    {{4, 0}, kSame, kSame},   // 4 bedrock
    {{5, 0}, kSame, kSame},   // 5 cobblestone
    {{6, 0}, kSame, kSame},   // 6 sand
    {{7, 0}, kSame, kSame},   // 7 gravel
    {{0, 1}, kSame, kSame},   // 8 coal ore
    {{1, 1}, kSame, kSame},   // 9 iron ore
    {{2, 1}, kSame, kSame},   // 10 diamond ore
    {{3, 1}, kSame, kSame},   // 11 gold ore
    {{4, 1}, kSame, kSame},   // 12 ruby ore
    {{6, 1}, {5, 1}, kSame},  // 13 log: bark around, rings on both ends
    {{7, 1}, kSame, kSame},   // 14 leaves
    {{0, 2}, kSame, kSame},   // 15 planks
    {{1, 2}, kSame, kSame},   // 16 white wool
    {{2, 2}, kSame, kSame},   // 17 red wool
    {{3, 2}, kSame, kSame},   // 18 yellow wool
    {{4, 2}, kSame, kSame},   // 19 green wool
    {{5, 2}, kSame, kSame},   // 20 blue wool
    {{6, 2}, {0, 2}, kSame},  // 21 bookshelf: books around, planks on both ends
    {{7, 2}, kSame, kSame},   // 22 stone bricks
    {{0, 3}, kSame, kSame},   // 23 glass
    {{1, 3}, kSame, kSame},   // 24 bricks
    {{2, 3}, kSame, kSame},   // 25 snow
    {{3, 3}, kSame, kSame},   // 26 mossy cobblestone
    {{5, 3}, {4, 3}, kSame},  // 27 hay bale: bound straw around, cut ends on both ends
    {{7, 3}, kSame, kSame},   // 28 obsidian
    {{0, 4}, kSame, kSame},   // 29 grass tuft
    {{1, 4}, kSame, kSame},   // 30 red flower
    {{2, 4}, kSame, kSame},   // 31 yellow flower
    {{3, 4}, kSame, kSame},   // 32 red mushroom
    {{4, 4}, kSame, kSame},   // 33 brown mushroom
    {{5, 4}, kSame, kSame},   // 34 sapling
    {{7, 4}, kSame, kSame},   // 35 dry bush
}};

} // namespace

BlockTiles TilesOfBlock(uint8_t block) {
    const Entry& e = block < kTable.size() ? kTable[block] : kTable[1];
    BlockTiles t;
    t.side = e.side;
    t.top = e.top.column < 0 ? e.side : e.top;
    t.bottom = e.bottom.column < 0 ? t.top : e.bottom;
    return t;
}

} // namespace game
