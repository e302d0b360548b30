#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Every block id the game knows and what each one is. A new block is a row in the table below; the
// rules of generation, meshing, edits, the hotbar and sounds read it from here, so nothing else in
// the tree compares a block id with a number.
namespace game::blocks {

using Id = uint8_t;

inline constexpr Id kAir = 0;
inline constexpr Id kGround = 1;  // plain biome ground; trees stand on it, grass grows from it
inline constexpr Id kGrass = 2;   // ground with air above, high enough for grass
inline constexpr Id kRock = 3;    // dense terrain
inline constexpr Id kBedrock = 4; // floor and dense outer walls; nothing replaces or digs it
inline constexpr Id kCobblestone = 5;
inline constexpr Id kSand = 6; // the second biome's ground; falls when nothing holds it up
inline constexpr Id kGravel = 7;
inline constexpr Id kFirstOre = 8;
inline constexpr Id kLastOre = 12;
inline constexpr Id kTrunk = 13;
inline constexpr Id kLeaves = 14;
inline constexpr Id kPlanks = 15;
inline constexpr Id kGlass = 23;
// Ids from here up are plants and the like: two crossed upright quads, no collision, gone with the
// block they stand on. The vector kernels test this bound directly.
inline constexpr Id kFirstPlant = 29;
inline constexpr Id kTallGrass = 29; // common on low-noise grass
inline constexpr Id kRedFlower = 30;
inline constexpr Id kYellowFlower = 31;
// What the world reads as outside its box: solid ground beyond the four sides and below the
// floor, air above the top. So no faces are built toward the sides or the underside.
inline constexpr Id kBeyondSides = kGround;
inline constexpr Id kAboveTop = kAir;
// The highest id with tiles, an icon and a sound of its own; the ones above show the first tile.
inline constexpr Id kLastTiled = 35;

enum class Shape : uint8_t { None, Cube, CrossedQuads };

// Whether the faces of a cube next to this block are built. Leaves hide them in the fast
// graphics mode, to keep the meshes small.
enum class SeeThrough : uint8_t { Never, Always, UnlessFast };

// A tile of the block atlas (8 x 8), by its column and row from the image's left and top edges.
struct Tile {
    uint8_t column = 0;
    uint8_t row = 0;
};

struct FaceTiles {
    Tile side, top, bottom;
};

struct Properties {
    Shape shape = Shape::CrossedQuads;
    SeeThrough seeThrough = SeeThrough::Always;
    bool falls = false;              // drops as an object when an edit leaves nothing under it
    bool pickable = true;            // a pick may put it into the hotbar
    bool permanent = false;          // edits never change the cell
    bool bursts = false;             // breaking it throws particles in its colours
    const char* soundStem = nullptr; // clips stem + "1" to "4"; none for air and unknown ids
    FaceTiles tiles{};

    constexpr Properties Falls() const {
        Properties p = *this;
        p.falls = true;
        return p;
    }
    constexpr Properties NeverPicked() const {
        Properties p = *this;
        p.pickable = false;
        return p;
    }
    constexpr Properties Permanent() const {
        Properties p = *this;
        p.permanent = true;
        p.bursts = false;
        return p;
    }
    constexpr Properties Bursts(bool b) const {
        Properties p = *this;
        p.bursts = b;
        return p;
    }
    constexpr Properties SeenThroughUnlessFast() const {
        Properties p = *this;
        p.seeThrough = SeeThrough::UnlessFast;
        return p;
    }
};

namespace detail {

constexpr Properties Cube(const char* stem, Tile side, Tile top, Tile bottom) {
    return {Shape::Cube, SeeThrough::Never, false, true, false, true, stem, {side, top, bottom}};
}
constexpr Properties Cube(const char* stem, Tile all) {
    return Cube(stem, all, all, all);
}
// Rings on both ends: the top and the bottom share one tile.
constexpr Properties Capped(const char* stem, Tile side, Tile ends) {
    return Cube(stem, side, ends, ends);
}
constexpr Properties Plant(const char* stem, Tile all) {
    return {Shape::CrossedQuads, SeeThrough::Always, false, true, false, false, stem,
            {all, all, all}};
}

// The rows in id order, 0 up to kLastTiled. Tiles are listed by column and row: rows 0 to 4 of
// the atlas in id order, where column 5 of row 1 and column 4 of row 3 hold the caps of blocks 13
// and 27 and column 6 of rows 3 and 4 is unused. The break bursts stop after the first plant. Soil
// and gravel crunch alike; leaves, hay and plants rustle like grass; snow and wool are soft.
constexpr std::array<Properties, kLastTiled + 1> kRows = {{
    {Shape::None, SeeThrough::Always, false, false, false, false, nullptr, {}}, // 0 air
    Cube("gravel", {0, 0}),                                                     // 1 ground
    Cube("grass", {1, 0}, {2, 0}, {0, 0}),           // 2 grass: grass top, ground bottom
    Cube("stone", {3, 0}),                           // 3 rock
    Cube("stone", {4, 0}).NeverPicked().Permanent(), // 4 bedrock
    Cube("stone", {5, 0}),                           // 5 cobblestone
    Cube("sand", {6, 0}).Falls(),                    // 6 sand
    Cube("gravel", {7, 0}).Falls(),                  // 7 gravel
    Cube("stone", {0, 1}).NeverPicked(),             // 8 to 12 ores
    Cube("stone", {1, 1}).NeverPicked(),
    Cube("stone", {2, 1}).NeverPicked(),
    Cube("stone", {3, 1}).NeverPicked(),
    Cube("stone", {4, 1}).NeverPicked(),
    Capped("wood", {6, 1}, {5, 1}),                // 13 trunk
    Cube("grass", {7, 1}).SeenThroughUnlessFast(), // 14 leaves
    Cube("wood", {0, 2}),                          // 15 planks
    Cube("cloth", {1, 2}),                         // 16 to 20 wool
    Cube("cloth", {2, 2}),
    Cube("cloth", {3, 2}),
    Cube("cloth", {4, 2}),
    Cube("cloth", {5, 2}),
    Capped("wood", {6, 2}, {0, 2}),      // 21 bookshelf: its ends show the planks
    Cube("stone", {7, 2}),               // 22 stone bricks
    Cube("glass", {0, 3}),               // 23 glass
    Cube("stone", {1, 3}),               // 24 bricks
    Cube("cloth", {2, 3}),               // 25 snow
    Cube("stone", {3, 3}),               // 26 mossy cobblestone
    Capped("grass", {5, 3}, {4, 3}),     // 27 hay
    Cube("stone", {7, 3}),               // 28 obsidian
    Plant("grass", {0, 4}).Bursts(true), // 29 tall grass
    Plant("grass", {1, 4}),              // 30 to 35 flowers and the like
    Plant("grass", {2, 4}),
    Plant("grass", {3, 4}),
    Plant("grass", {4, 4}),
    Plant("grass", {5, 4}),
    Plant("grass", {7, 4}),
}};

constexpr std::array<Properties, 256> BuildTable() {
    std::array<Properties, 256> t{};
    for (std::size_t id = 0; id < kRows.size(); ++id) t[id] = kRows[id];
    return t;
}

inline constexpr std::array<Properties, 256> kTable = BuildTable();

} // namespace detail

inline constexpr const Properties& Of(Id id) {
    return detail::kTable[id];
}

// The range rules, written as compares so that the hot loops and the vector kernels test the same
// bound. The table must agree (checked below).
inline constexpr bool IsPlant(Id id) {
    return id >= kFirstPlant;
}
// A cube: drawn with faces, collides, holds up what stands on it.
inline constexpr bool IsSolid(Id id) {
    return id != kAir && !IsPlant(id);
}

inline constexpr bool IsSeeThrough(Id id, bool fast) {
    const SeeThrough s = Of(id).seeThrough;
    return s == SeeThrough::Always || (s == SeeThrough::UnlessFast && !fast);
}
inline constexpr bool Falls(Id id) {
    return Of(id).falls;
}
inline constexpr bool IsPickable(Id id) {
    return Of(id).pickable;
}
inline constexpr bool IsPermanent(Id id) {
    return Of(id).permanent;
}
inline constexpr bool Bursts(Id id) {
    return Of(id).bursts;
}

namespace detail {
constexpr bool RangesAgreeWithTable() {
    for (int id = 0; id < 256; ++id) {
        const Properties& p = kTable[static_cast<std::size_t>(id)];
        const Id b = static_cast<Id>(id);
        if ((p.shape == Shape::CrossedQuads) != IsPlant(b)) return false;
        if ((p.shape == Shape::Cube) != IsSolid(b)) return false;
        if ((p.shape == Shape::None) != (b == kAir)) return false;
    }
    return true;
}
constexpr bool EveryTiledRowIsWritten() {
    for (std::size_t id = 1; id <= kLastTiled; ++id)
        if (kRows[id].soundStem == nullptr) return false;
    return true;
}
static_assert(EveryTiledRowIsWritten(), "a row is missing: ids 1 to kLastTiled each need one");
static_assert(RangesAgreeWithTable(),
              "cubes must stay below kFirstPlant and plants from it up: the vector kernels and "
              "the hot loops test that bound");
} // namespace detail

} // namespace game::blocks
