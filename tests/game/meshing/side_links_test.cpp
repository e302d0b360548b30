#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/blocks/Blocks.h"
#include "game/meshing/CellCube.h"
#include "game/meshing/SideLinks.h"

using namespace game;
namespace b = game::blocks;

namespace {

enum Side { kNX, kPX, kNY, kPY, kNZ, kPZ };

// Sides as bits, so a case's expected row reads as the sides it names.
constexpr uint8_t Bits(std::initializer_list<int> sides) {
    uint8_t m = 0;
    for (int s : sides) m |= static_cast<uint8_t>(1u << s);
    return m;
}

// An 8-cell cube painted cell by cell.
CellCube Cube(const std::function<uint8_t(int, int, int)>& at) {
    CellCube c(8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            for (int z = 0; z < 8; ++z) c(x, y, z) = at(x, y, z);
    return c;
}

TEST(SideLinksTest, RunsOfSeeThroughCellsLinkTheSidesTheyTouch) {
    const uint8_t kAll = Bits({kNX, kPX, kNY, kPY, kNZ, kPZ});
    struct Case {
        const char* what;
        CellCube cells;
        GraphicsMode mode;
        // Expected links from each side, in side order.
        std::array<uint8_t, kChunkSides> from;
    } cases[] = {
        {"all rock", Cube([](int, int, int) { return b::kRock; }), GraphicsMode::Fast, {}},
        {"all air",
         Cube([](int, int, int) { return b::kAir; }),
         GraphicsMode::Fast,
         {kAll, kAll, kAll, kAll, kAll, kAll}},
        {"a straight tunnel along x",
         Cube([](int, int y, int z) { return y == 3 && z == 4 ? b::kAir : b::kRock; }),
         GraphicsMode::Fast,
         {Bits({kNX, kPX}), Bits({kNX, kPX}), 0, 0, 0, 0}},
        {"a tunnel in from -x turning up to +y",
         Cube([](int x, int y, int z) {
             return z == 2 && ((y == 1 && x <= 5) || (x == 5 && y >= 1)) ? b::kAir : b::kRock;
         }),
         GraphicsMode::Fast,
         {Bits({kNX, kPY}), 0, 0, Bits({kNX, kPY}), 0, 0}},
        // A wall across x splits the air in two, each half touching its x side and the four
        // others, so only -x and +x stay apart.
        {"a rock wall across x",
         Cube([](int x, int, int) { return x == 4 ? b::kRock : b::kAir; }),
         GraphicsMode::Fast,
         {Bits({kNX, kNY, kPY, kNZ, kPZ}), Bits({kPX, kNY, kPY, kNZ, kPZ}), kAll, kAll, kAll,
          kAll}},
        // Two pockets, one on each x side, that never meet.
        {"two sealed pockets",
         Cube([](int x, int y, int z) {
             return y == 4 && z == 4 && (x <= 1 || x >= 6) ? b::kAir : b::kRock;
         }),
         GraphicsMode::Fast,
         {Bits({kNX}), Bits({kPX}), 0, 0, 0, 0}},
        // Plants are seen through in every mode, and glass, drawn as the cube it is, in none;
        // leaves only where their neighbours' faces are built.
        {"a wall of tall grass",
         Cube([](int x, int, int) { return x == 4 ? b::kTallGrass : b::kAir; }),
         GraphicsMode::Fast,
         {kAll, kAll, kAll, kAll, kAll, kAll}},
        {"a glass wall",
         Cube([](int x, int, int) { return x == 4 ? b::kGlass : b::kAir; }),
         GraphicsMode::Fancy,
         {Bits({kNX, kNY, kPY, kNZ, kPZ}), Bits({kPX, kNY, kPY, kNZ, kPZ}), kAll, kAll, kAll,
          kAll}},
        {"a leaf wall in Fast",
         Cube([](int x, int, int) { return x == 4 ? b::kLeaves : b::kAir; }),
         GraphicsMode::Fast,
         {Bits({kNX, kNY, kPY, kNZ, kPZ}), Bits({kPX, kNY, kPY, kNZ, kPZ}), kAll, kAll, kAll,
          kAll}},
        {"a leaf wall in Fancy",
         Cube([](int x, int, int) { return x == 4 ? b::kLeaves : b::kAir; }),
         GraphicsMode::Fancy,
         {kAll, kAll, kAll, kAll, kAll, kAll}},
    };
    for (const Case& c : cases) {
        const SideLinks got = SideLinksOf(c.cells, c.mode);
        for (int s = 0; s < kChunkSides; ++s)
            EXPECT_EQ(got.from[s], c.from[s]) << c.what << ", from side " << s;
        // A link holds both ways.
        for (int s = 0; s < kChunkSides; ++s)
            for (int t = 0; t < kChunkSides; ++t)
                EXPECT_EQ(got.Links(s, t), got.Links(t, s)) << c.what << " " << s << "-" << t;
    }
}

// The definition, cell by cell: a breadth-first search from every see-through cell of a side.
SideLinks Reference(const CellCube& c, GraphicsMode mode) {
    const int n = c.edge();
    const bool fast = mode == GraphicsMode::Fast;
    auto open = [&](int x, int y, int z) {
        return c.Contains(x, y, z) && b::IsSeeThrough(c(x, y, z), fast);
    };
    std::vector<int> run(c.cellCount(), -1);
    SideLinks links;
    int runs = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                if (!open(x, y, z) || run[c.Index(x, y, z)] >= 0) continue;
                std::vector<std::array<int, 3>> todo{{x, y, z}};
                run[c.Index(x, y, z)] = runs;
                unsigned sides = 0;
                while (!todo.empty()) {
                    auto [px, py, pz] = todo.back();
                    todo.pop_back();
                    for (int s = 0; s < kChunkSides; ++s) {
                        int q[3] = {px, py, pz};
                        q[s / 2] += (s & 1) ? 1 : -1;
                        if (q[s / 2] < 0 || q[s / 2] >= n) {
                            sides |= 1u << s;
                            continue;
                        }
                        if (!open(q[0], q[1], q[2]) || run[c.Index(q[0], q[1], q[2])] >= 0)
                            continue;
                        run[c.Index(q[0], q[1], q[2])] = runs;
                        todo.push_back({q[0], q[1], q[2]});
                    }
                }
                ++runs;
                for (int s = 0; s < kChunkSides; ++s)
                    if (sides >> s & 1) links.from[s] |= static_cast<uint8_t>(sides);
            }
    return links;
}

TEST(SideLinksTest, ChunksOfTheGamesSizeMatchTheCellByCellDefinition) {
    // Random caves at several densities, in the game's 16-cell chunks, which take a path of
    // their own; leaves make the modes differ.
    std::mt19937 rng(29);
    for (int round = 0; round < 60; ++round) {
        const uint32_t airShare = 20 + round % 6 * 12; // percent
        CellCube c(16);
        for (size_t i = 0; i < c.cellCount(); ++i) {
            const uint32_t r = rng() % 100;
            c.data()[i] = r < airShare ? b::kAir : r < airShare + 10 ? b::kLeaves : b::kRock;
        }
        for (GraphicsMode mode : {GraphicsMode::Fast, GraphicsMode::Fancy})
            EXPECT_EQ(SideLinksOf(c, mode), Reference(c, mode)) << "round " << round;
    }
}

} // namespace
