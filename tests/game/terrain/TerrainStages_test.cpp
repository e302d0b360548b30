#include "game/terrain/TerrainStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/terrain/DensityMask.h"
#include "game/terrain/TerrainGrid.h"
#include "tests/game/terrain/TerrainReference.h"

namespace {

using game::DensityMask;
using game::TerrainGrid;

struct Cells {
    int32_t w, h;
    std::vector<uint8_t> v;
    Cells(int32_t width, int32_t height) : w(width), h(height), v(size_t(width) * height * width) {}
    TerrainGrid Grid() { return {v.data(), w, h}; }
    uint8_t At(int32_t x, int32_t y, int32_t z) const { return v[(size_t(x) * h + y) * w + z]; }
};

// Counts log lines per level while alive.
class LogCounter {
  public:
    LogCounter() {
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view) {
            ++counts_[static_cast<int>(level)];
        });
    }
    ~LogCounter() { engine::Log::RemoveListener(id_); }
    int Warnings() const { return counts_[1]; }
    int Errors() const { return counts_[2]; }

  private:
    int id_;
    int counts_[3] = {};
};

// ---- the stages against the naive transcription, bit for bit ------------------------------------

struct ReferenceCase {
    int32_t width, height, seed, threads;
};

class StagesMatchReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(StagesMatchReference, AfterEveryStage) {
    const ReferenceCase c = GetParam();
    terrain_reference::World ref(c.width, c.height);
    Cells game(c.width, c.height);
    DensityMask dense;

    const float refLast = terrain_reference::Shape(ref, c.seed);
    const float last = game::ShapeTerrain(game.Grid(), c.seed, dense, c.threads);
    EXPECT_EQ(std::bit_cast<uint32_t>(last), std::bit_cast<uint32_t>(refLast));
    ASSERT_EQ(game.v, ref.cells) << "shaping";
    for (int32_t x = 0; x < c.width; ++x)
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t z = 0; z < c.width; ++z)
                ASSERT_EQ(dense.Test(x, y, z), ref.density[ref.Index(x, y, z)] > 0.4f)
                    << x << ", " << y << ", " << z;

    terrain_reference::Ores(ref, c.seed);
    game::SpawnOres(game.Grid(), c.seed, dense, c.threads);
    ASSERT_EQ(game.v, ref.cells) << "ores";

    terrain_reference::Caves(ref, c.seed);
    game::DigCaves(game.Grid(), c.seed, c.threads);
    ASSERT_EQ(game.v, ref.cells) << "caves";

    engine::Random refRandom(c.seed), random(c.seed);
    terrain_reference::Plant(ref, c.seed, refRandom);
    game::PlantVegetation(game.Grid(), c.seed, random);
    ASSERT_EQ(game.v, ref.cells) << "planting";
    // The same number of draws in the same order, not just the same visible result.
    const auto a = random.GetState(), b = refRandom.GetState();
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, StagesMatchReference,
    ::testing::Values(ReferenceCase{40, 64, 12345, 1}, // width not a multiple of 64
                      ReferenceCase{40, 64, 12345, 3}, // uneven split over workers
                      ReferenceCase{33, 72, 99999, 0}, // largest seed, all CPUs, ores up to 63
                      ReferenceCase{24, 40, 0, 64},    // more workers than slabs
                      ReferenceCase{66, 30, 777, 2}),  // a row spans two mask words
    [](const auto& info) {
        const ReferenceCase& c = info.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "_seed" +
               std::to_string(c.seed) + "_threads" + std::to_string(c.threads);
    });

// ---- invariants on a 64 x 64 x 64 world -------------------------------------------------------

constexpr int32_t kSize = 64, kSeed = 2024;

struct Generated {
    Cells shaped{kSize, kSize}, ores{kSize, kSize}, caves{kSize, kSize}, planted{kSize, kSize};
    DensityMask dense;
    float lastDensity = 0.0f;
    Generated() {
        lastDensity = game::ShapeTerrain(shaped.Grid(), kSeed, dense, 2);
        ores = shaped;
        game::SpawnOres(ores.Grid(), kSeed, dense, 2);
        caves = ores;
        game::DigCaves(caves.Grid(), kSeed, 2);
        planted = caves;
        engine::Random random(kSeed);
        game::PlantVegetation(planted.Grid(), kSeed, random);
    }
};

const Generated& World64() {
    static const Generated world;
    return world;
}

bool OnWall(int32_t x, int32_t z) {
    return x == 0 || z == 0 || x == kSize - 1 || z == kSize - 1;
}

TEST(TerrainShaping, FloorIsBedrockAndWallsAreBedrockExactlyWhereDense) {
    const Generated& g = World64();
    for (int32_t x = 0; x < kSize; ++x)
        for (int32_t z = 0; z < kSize; ++z) {
            ASSERT_EQ(g.shaped.At(x, 0, z), 4);
            ASSERT_EQ(g.caves.At(x, 0, z), 4);
            ASSERT_EQ(g.planted.At(x, 0, z), 4);
            for (int32_t y = 1; y < kSize; ++y) {
                const float density = game::TerrainDensity(kSeed, kSize, x, y, z);
                ASSERT_EQ(g.dense.Test(x, y, z), density > 0.4f) << x << ", " << y << ", " << z;
                if (OnWall(x, z)) {
                    ASSERT_EQ(g.shaped.At(x, y, z) == 4, density > 0.4f)
                        << x << ", " << y << ", " << z << " density " << density;
                } else {
                    ASSERT_NE(g.shaped.At(x, y, z), 4);
                }
            }
        }
}

TEST(TerrainShaping, ReturnsTheFarCornerDensity) {
    const Generated& g = World64();
    EXPECT_EQ(g.lastDensity, game::TerrainDensity(kSeed, kSize, kSize - 1, kSize - 1, kSize - 1));
    // 24 cells above the surface level the height term alone is at most -1.44.
    EXPECT_LE(g.lastDensity, -0.44f);
}

TEST(TerrainShaping, MaterialsFollowDensityAndSurfaceSitsNearTheTopMinus25) {
    const Generated& g = World64();
    const std::set<uint8_t> shapedKinds = {0, 1, 3, 4, 6};
    // Solid cells well below and well above the nominal surface height.
    int64_t deepSolid = 0, deepCells = 0, highSolid = 0, highCells = 0;
    for (int32_t x = 1; x < kSize - 1; ++x)
        for (int32_t y = 1; y < kSize; ++y)
            for (int32_t z = 1; z < kSize - 1; ++z) {
                const uint8_t b = g.shaped.At(x, y, z);
                ASSERT_TRUE(shapedKinds.count(b)) << int(b);
                const float d = game::TerrainDensity(kSeed, kSize, x, y, z);
                if (b == 0) {
                    ASSERT_LE(d, 0.1f);
                }
                if (b == 1) {
                    ASSERT_TRUE(d > 0.1f && d <= 0.4f);
                }
                if (b == 3) {
                    ASSERT_GT(d, 0.4f);
                }
                if (b == 6) {
                    ASSERT_TRUE(d > 0.1f && d <= 0.8f);
                }
                if (y < kSize - 25 - 10) deepSolid += b != 0, ++deepCells;
                if (y > kSize - 25 + 10) highSolid += b != 0, ++highCells;
            }
    EXPECT_GT(deepSolid, deepCells * 9 / 10);
    EXPECT_LT(highSolid, highCells / 10);
}

TEST(OrePass, OnlyDenseCellsChangeAndBedrockStays) {
    const Generated& g = World64();
    std::set<uint8_t> seen;
    int changed = 0;
    for (int32_t x = 0; x < kSize; ++x)
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t z = 0; z < kSize; ++z) {
                const uint8_t before = g.shaped.At(x, y, z), after = g.ores.At(x, y, z);
                if (before == 4) {
                    ASSERT_EQ(after, 4);
                }
                if (before == after) continue;
                ++changed;
                seen.insert(after);
                ASSERT_TRUE(g.dense.Test(x, y, z)) << x << ", " << y << ", " << z;
                ASSERT_TRUE(after == 1 || (after >= 7 && after <= 12)) << int(after);
                // The height limits of the four deep kinds.
                if (after == 9) {
                    ASSERT_LE(y, 63);
                }
                if (after == 10) {
                    ASSERT_LE(y, 31);
                }
                if (after == 11) {
                    ASSERT_LE(y, 51);
                }
                if (after == 12) {
                    ASSERT_LE(y, 44);
                }
            }
    // The far corner's density is far below 0.4, yet ores appear: each cell is judged on its own.
    EXPECT_GT(changed, 0);
    EXPECT_GE(seen.size(), 4u);
}

TEST(CavePass, OnlyEmptiesCellsAndNeverBedrock) {
    const Generated& g = World64();
    int dug = 0;
    for (size_t i = 0; i < g.ores.v.size(); ++i) {
        if (g.ores.v[i] == g.caves.v[i]) continue;
        ASSERT_EQ(g.caves.v[i], 0);
        ASSERT_NE(g.ores.v[i], 4);
        ++dug;
    }
    EXPECT_GT(dug, 0);
}

TEST(Planting, GrassOnlyHighEnoughAndPlantsOnlyOnGrass) {
    const Generated& g = World64();
    int grass = 0;
    for (int32_t x = 0; x < kSize; ++x)
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t z = 0; z < kSize; ++z) {
                const uint8_t b = g.planted.At(x, y, z);
                const uint8_t above = y + 1 < kSize ? g.planted.At(x, y + 1, z) : 0;
                if (b == 2) {
                    ++grass;
                    ASSERT_GE(y, 19);
                }
                if (b >= 29) {
                    ASSERT_EQ(g.planted.At(x, y - 1, z), 2);
                }
                // No open ground is left at grass height.
                if (b == 1 && y >= 19) {
                    ASSERT_NE(above, 0) << x << ", " << y << ", " << z;
                }
            }
    EXPECT_GT(grass, kSize * kSize / 4);
}

TEST(Planting, TreesStandOnGroundWithTrunksOfFourToSeven) {
    const Generated& g = World64();
    int trees = 0;
    for (int32_t x = 0; x < kSize; ++x)
        for (int32_t z = 0; z < kSize; ++z)
            for (int32_t y = 1; y < kSize; ++y) {
                if (g.planted.At(x, y, z) != 13 || g.planted.At(x, y - 1, z) == 13) continue;
                int32_t top = y;
                while (top + 1 < kSize && g.planted.At(x, top + 1, z) == 13) ++top;
                const int32_t length = top - y + 1;
                ++trees;
                // The ground under a trunk was open ground: block 1 (it never turns to grass).
                EXPECT_EQ(g.caves.At(x, y - 1, z), 1);
                if (top + 1 < kSize) {
                    EXPECT_GE(length, 4);
                    EXPECT_LE(length, 7);
                    EXPECT_EQ(g.planted.At(x, top + 1, z), 14) << "leaves cap the trunk";
                }
            }
    EXPECT_GT(trees, 0);
}

TEST(Stages, BitIdenticalForEveryThreadCount) {
    const Generated& g = World64();
    for (const int32_t threads : {1, 3, 0}) {
        Cells w(kSize, kSize);
        DensityMask dense;
        const float last = game::ShapeTerrain(w.Grid(), kSeed, dense, threads);
        EXPECT_EQ(last, g.lastDensity);
        ASSERT_EQ(w.v, g.shaped.v) << threads;
        game::SpawnOres(w.Grid(), kSeed, dense, threads);
        ASSERT_EQ(w.v, g.ores.v) << threads;
        game::DigCaves(w.Grid(), kSeed, threads);
        ASSERT_EQ(w.v, g.caves.v) << threads;
        engine::Random random(kSeed);
        game::PlantVegetation(w.Grid(), kSeed, random, threads);
        ASSERT_EQ(w.v, g.planted.v) << threads;
    }
}

TEST(Stages, ShapingOverwritesWhateverTheGridHeld) {
    const Generated& g = World64();
    Cells w(kSize, kSize);
    std::fill(w.v.begin(), w.v.end(), 77);
    DensityMask dense(kSize, kSize); // an old mask of the right size is fully rewritten
    for (int32_t x = 0; x < kSize; ++x) dense.Row(x, 5)[0] = ~0ull;
    game::ShapeTerrain(w.Grid(), kSeed, dense, 2);
    EXPECT_EQ(w.v, g.shaped.v);
    EXPECT_EQ(dense.CountSet(), g.dense.CountSet());
}

// ---- trees on hand-made ground ----------------------------------------------------------------

// Flat open ground (block 1) up to `groundTop`, air above, block 4 on the floor.
Cells FlatWorld(int32_t w, int32_t h, int32_t groundTop) {
    Cells c(w, h);
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y <= groundTop; ++y)
            for (int32_t z = 0; z < w; ++z) c.v[(size_t(x) * h + y) * w + z] = y == 0 ? 4 : 1;
    return c;
}

struct Trunk {
    int32_t x, z, base, top;
};

std::vector<Trunk> Trunks(const Cells& c) {
    std::vector<Trunk> out;
    for (int32_t x = 0; x < c.w; ++x)
        for (int32_t z = 0; z < c.w; ++z)
            for (int32_t y = 1; y < c.h; ++y)
                if (c.At(x, y, z) == 13 && c.At(x, y - 1, z) != 13) {
                    int32_t top = y;
                    while (top + 1 < c.h && c.At(x, top + 1, z) == 13) ++top;
                    out.push_back({x, z, y, top});
                }
    return out;
}

TEST(Planting, CrownHasThreeFullLayersAndTwoPlusLayers) {
    // Find a generator seed that puts exactly one tree on a 16 x 16 plain, clear of the edges.
    constexpr int32_t W = 16, H = 32, Ground = 10;
    for (int32_t seed = 0; seed < 5000; ++seed) {
        Cells c = FlatWorld(W, H, Ground);
        engine::Random random(seed);
        game::PlantVegetation(c.Grid(), seed, random);
        const std::vector<Trunk> trunks = Trunks(c);
        if (trunks.size() != 1) continue;
        const Trunk t = trunks[0];
        if (t.x < 2 || t.z < 2 || t.x > W - 3 || t.z > W - 3) continue;

        EXPECT_EQ(t.base, Ground + 1);
        EXPECT_GE(t.top - t.base + 1, 4);
        EXPECT_LE(t.top - t.base + 1, 7);
        for (int32_t x = 0; x < W; ++x)
            for (int32_t y = 0; y < H; ++y)
                for (int32_t z = 0; z < W; ++z) {
                    const int32_t dx = std::abs(x - t.x), dz = std::abs(z - t.z), dy = y - t.top;
                    uint8_t want = y == 0 ? 4 : y <= Ground ? 1 : 0; // below 19: no grass
                    if (dx <= 2 && dz <= 2 && dy >= -2 && dy <= 0) want = 14;
                    if (dy >= 1 && dy <= 2 && dx + dz <= 1) want = 14;
                    if (x == t.x && z == t.z && y >= t.base && y <= t.top) want = 13;
                    ASSERT_EQ(c.At(x, y, z), want)
                        << x << ", " << y << ", " << z << " seed " << seed;
                }
        return;
    }
    FAIL() << "no seed gave a single interior tree";
}

TEST(Planting, TreeStandsOnTheLowestOrTheHighestOpenGround) {
    // Every column has two candidates: ground up to 5 under an air gap, and a shelf at 9..12.
    constexpr int32_t W = 12, H = 40;
    std::set<int32_t> bases;
    for (int32_t seed = 0; seed < 400 && bases.size() < 2; ++seed) {
        Cells c = FlatWorld(W, H, 5);
        for (int32_t x = 0; x < W; ++x)
            for (int32_t y = 9; y <= 12; ++y)
                for (int32_t z = 0; z < W; ++z) c.v[(size_t(x) * H + y) * W + z] = 1;
        engine::Random random(seed);
        game::PlantVegetation(c.Grid(), seed, random);
        for (const Trunk& t : Trunks(c)) {
            // Trunks are cut by shelves and crowns of neighbours only above their own base.
            ASSERT_TRUE(t.base == 6 || t.base == 13) << "seed " << seed << " base " << t.base;
            bases.insert(t.base);
        }
    }
    EXPECT_EQ(bases.size(), 2u);
}

TEST(Planting, NeighbouringTreesKeepTheirTrunks) {
    // Leaves go into a neighbour's crown but never into its trunk, so every trunk stays one
    // unbroken run of four to seven cells on its ground cell.
    int neighbours = 0;
    for (int32_t seed = 0; seed < 3000; ++seed) {
        Cells c = FlatWorld(10, 32, 10);
        engine::Random random(seed);
        game::PlantVegetation(c.Grid(), seed, random);
        const std::vector<Trunk> trunks = Trunks(c);
        for (const Trunk& t : trunks) {
            ASSERT_EQ(t.base, 11) << "seed " << seed;
            ASSERT_GE(t.top - t.base + 1, 4) << "seed " << seed;
            ASSERT_LE(t.top - t.base + 1, 7) << "seed " << seed;
        }
        for (size_t a = 0; a < trunks.size(); ++a)
            for (size_t b = a + 1; b < trunks.size(); ++b)
                neighbours += std::abs(trunks[a].x - trunks[b].x) <= 2 &&
                              std::abs(trunks[a].z - trunks[b].z) <= 2;
    }
    EXPECT_GT(neighbours, 10); // the case did come up
}

TEST(Planting, TreesAtTheWorldEdgeAndTopAreClipped) {
    // A world only 3 cells wide and a plain 2 cells below its top: every crown and most trunks
    // leave the box. Nothing outside may be touched (ASan would see it) and cells inside must
    // follow the same rules.
    for (int32_t seed = 0; seed < 300; ++seed) {
        Cells c = FlatWorld(3, 8, 5);
        engine::Random random(seed);
        game::PlantVegetation(c.Grid(), seed, random);
        for (uint8_t b : c.v) ASSERT_TRUE(b == 0 || b == 1 || b == 4 || b == 13 || b == 14);
    }
}

// ---- bad input -----------------------------------------------------------------------------

TEST(Stages, InvalidGridsAreLoggedAndLeftAlone) {
    LogCounter log;
    DensityMask dense;
    engine::Random random(1);
    EXPECT_EQ(game::ShapeTerrain({nullptr, 16, 16}, 1, dense, 1), 0.0f);
    std::vector<uint8_t> cells(16, 9);
    game::ShapeTerrain({cells.data(), 0, 16}, 1, dense, 1);
    game::SpawnOres({cells.data(), -4, 1}, 1, dense, 1);
    game::DigCaves({nullptr, 4, 4}, 1, 1);
    game::PlantVegetation({cells.data(), 4, 0}, 1, random);
    EXPECT_EQ(log.Errors(), 5);
    EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](uint8_t b) { return b == 9; }));
}

TEST(Stages, OresRefuseAMaskOfAnotherWorld) {
    const Generated& g = World64();
    LogCounter log;
    Cells w = g.shaped;
    DensityMask wrong(kSize, kSize - 1);
    game::SpawnOres(w.Grid(), kSeed, wrong, 1);
    DensityMask empty;
    game::SpawnOres(w.Grid(), kSeed, empty, 1);
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_EQ(w.v, g.shaped.v);
}

TEST(Stages, NegativeThreadCountRunsSingleThreaded) {
    const Generated& g = World64();
    LogCounter log;
    Cells w(kSize, kSize);
    DensityMask dense;
    game::ShapeTerrain(w.Grid(), kSeed, dense, -3);
    game::SpawnOres(w.Grid(), kSeed, dense, -1);
    game::DigCaves(w.Grid(), kSeed, -8);
    EXPECT_EQ(log.Warnings(), 3);
    EXPECT_EQ(w.v, g.caves.v);
}

TEST(DensityMaskBits, RowsArePaddedToWholeWords) {
    DensityMask m(65, 3);
    EXPECT_EQ(m.WordsPerRow(), 2);
    EXPECT_EQ(m.MemoryBytes(), size_t(65) * 3 * 2 * 8);
    m.Row(64, 2)[1] = 1ull; // z = 64 of the last row
    EXPECT_TRUE(m.Test(64, 2, 64));
    EXPECT_FALSE(m.Test(64, 2, 63));
    EXPECT_FALSE(m.Test(64, 2, 65)); // outside the grid, even though the word has room
    EXPECT_FALSE(m.Test(-1, 0, 0));
    EXPECT_EQ(m.CountSet(), 1u);
    LogCounter log;
    m.Reset(0, 5);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(m.MemoryBytes(), 0u);
    m.Reset(INT32_MAX, INT32_MAX); // far beyond any memory
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(m.MemoryBytes(), 0u);
}

TEST(Stages, AWorldTooLargeForItsMaskIsLoggedNotShaped) {
    LogCounter log;
    uint8_t cell = 9; // never touched: the stage stops before it writes anything
    DensityMask dense;
    EXPECT_EQ(game::ShapeTerrain({&cell, INT32_MAX, INT32_MAX}, 1, dense, 1), 0.0f);
    EXPECT_EQ(cell, 9);
    EXPECT_EQ(log.Errors(), 2); // the mask, then the stage
}

} // namespace

// ---- whole worlds pinned by their hash ----------------------------------------------------------

// The four stages as a new world runs them, for a few seeds and sizes, against the hashes of the
// worlds they made when these were written: a faster stage must make exactly the same world.
// `build/bench/world_hash` prints the same hashes for larger worlds.
TEST(Stages, WholeWorldsKeepTheirHashes) {
    struct Pinned {
        int32_t width, height, seed;
        uint64_t hash;
    };
    const Pinned pinned[] = {
        {32, 32, 0, 0xfee680afc5ff147full},      {32, 32, 99999, 0x2eea5f1af20db557ull},
        {64, 32, 7, 0x6ff486f470b8ea13ull},      {64, 32, 99999, 0xaede5330559e46e4ull},
        {128, 64, 0, 0x36b703fe202515d2ull},     {128, 64, 7, 0xa0a778f6c26c1194ull},
        {128, 64, 99999, 0xcc2c9b0af4617a65ull},
    };
    for (const Pinned& p : pinned) {
        SCOPED_TRACE(std::to_string(p.width) + " x " + std::to_string(p.height) + ", seed " +
                     std::to_string(p.seed));
        Cells w(p.width, p.height);
        DensityMask dense;
        engine::Random random(p.seed);
        game::ShapeTerrain(w.Grid(), p.seed, dense);
        game::SpawnOres(w.Grid(), p.seed, dense);
        game::DigCaves(w.Grid(), p.seed);
        game::PlantVegetation(w.Grid(), p.seed, random);
        EXPECT_EQ(w.Grid().Hash(), p.hash);
    }
}
