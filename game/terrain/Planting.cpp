#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "game/blocks/Blocks.h"
#include "game/terrain/TerrainStages.h"
#include "game/terrain/TerrainWorkers.h"

namespace game {
namespace {

using namespace blocks;
using terrain_workers::SumF;

constexpr int32_t kLowestGrass = 19;

// Ground that a tree or grass can grow from: block 1 with air directly above.
bool IsOpenGround(const TerrainGrid& grid, int32_t x, int32_t y, int32_t z) {
    return grid.GetBlock(x, y, z) == kGround && grid.GetBlock(x, y + 1, z) == kAir;
}

void GrowTree(const TerrainGrid& grid, int32_t x, int32_t y, int32_t z, int32_t trunkHeight) {
    const int32_t top = y + trunkHeight;
    for (int32_t ty = y + 1; ty <= top; ++ty) grid.TrySetBlock(x, ty, z, kTrunk);
    // Three full 5 x 5 layers up to the trunk's top, then two plus-shaped layers above it. Leaves
    // go anywhere in that box except into a trunk, this tree's or a neighbour's.
    for (int32_t kx = x - 2; kx <= x + 2; ++kx) {
        for (int32_t ky = top - 2; ky <= top + 2; ++ky) {
            for (int32_t kz = z - 2; kz <= z + 2; ++kz) {
                if (grid.GetBlock(kx, ky, kz) == kTrunk) continue;
                if (ky <= top || (std::abs(kx - x) == 1 && kz == z) ||
                    (kx == x && std::abs(kz - z) <= 1))
                    grid.TrySetBlock(kx, ky, kz, kLeaves);
            }
        }
    }
}

void PlantTrees(const TerrainGrid& grid, engine::Random& random) {
    for (int32_t x = 0; x < grid.width; ++x) {
        for (int32_t z = 0; z < grid.width; ++z) {
            if (random.Range(0, 1000) > 4) continue;
            const bool upward = random.Range(0, 2) == 1;
            int32_t found = -1;
            if (upward) {
                for (int32_t y = 0; y < grid.height && found < 0; ++y)
                    if (IsOpenGround(grid, x, y, z)) found = y;
            } else {
                for (int32_t y = grid.height - 1; y >= 0 && found < 0; --y)
                    if (IsOpenGround(grid, x, y, z)) found = y;
            }
            if (found <= 0) continue;
            GrowTree(grid, x, found, z, random.Range(4, 8));
        }
    }
}

// The grass cells of one x slab, y then z, as (y << 32) | z: ground with air directly above, at
// the lowest grass height or higher. Growing grass never changes which cells these are (a cell
// found turns from ground into grass, the air above it into a plant), so the slabs can be looked
// through on every core before the draws, which must come one after another.
void FindGrassCells(const TerrainGrid& grid, int32_t x, std::vector<uint64_t>& out) {
    out.clear();
    for (int32_t y = kLowestGrass; y < grid.height; ++y) {
        const uint8_t* row = grid.Row(x, y);
        // Above the top of the world is air.
        const uint8_t* above = y + 1 < grid.height ? grid.Row(x, y + 1) : nullptr;
        int32_t z = 0;
#if defined(__SSE2__)
        if (above) {
            const __m128i ground = _mm_set1_epi8(static_cast<char>(kGround));
            const __m128i air = _mm_set1_epi8(static_cast<char>(kAir));
            for (; z + 16 <= grid.width; z += 16) {
                const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + z));
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + z));
                auto bits = static_cast<uint32_t>(_mm_movemask_epi8(
                    _mm_and_si128(_mm_cmpeq_epi8(r, ground), _mm_cmpeq_epi8(a, air))));
                for (; bits != 0; bits &= bits - 1)
                    out.push_back(static_cast<uint64_t>(y) << 32 |
                                  static_cast<uint64_t>(z + __builtin_ctz(bits)));
            }
        }
#endif
        for (; z < grid.width; ++z)
            if (row[z] == kGround && (!above || above[z] == kAir))
                out.push_back(static_cast<uint64_t>(y) << 32 | static_cast<uint64_t>(z));
    }
}

void PlantGrass(const TerrainGrid& grid, int32_t seed, engine::Random& random, int32_t threads) {
    std::vector<std::vector<uint64_t>> cells(static_cast<size_t>(grid.width));
    terrain_workers::ForEachSlab(grid.width, threads, "PlantVegetation", [&] {
        return [&](int32_t x) { FindGrassCells(grid, x, cells[static_cast<size_t>(x)]); };
    });
    for (int32_t x = 0; x < grid.width; ++x) {
        for (const uint64_t cell : cells[static_cast<size_t>(x)]) {
            const auto y = static_cast<int32_t>(cell >> 32);
            const auto z = static_cast<int32_t>(cell & 0xffffffffu);
            const float p =
                engine::PerlinNoise(SumF(seed, x) / 30.0f, SumF(seed, z) / 30.0f) * 200.0f;
            const float r1 = random.Range(0.0f, p + 30.0f);
            const float r2 = random.Range(0.0f, p + 600.0f);
            const float r3 = random.Range(0.0f, p + 600.0f);
            grid.TrySetBlock(x, y, z, kGrass);
            if (r1 < 2.0f) grid.TrySetBlock(x, y + 1, z, kTallGrass);
            if (r2 < 2.0f) grid.TrySetBlock(x, y + 1, z, kRedFlower);
            if (r3 < 2.0f) grid.TrySetBlock(x, y + 1, z, kYellowFlower);
        }
        std::vector<uint64_t>().swap(cells[static_cast<size_t>(x)]);
    }
}

} // namespace

void PlantVegetation(const TerrainGrid& grid, int32_t seed, engine::Random& random,
                     int32_t threads) {
    constexpr const char* kStage = "PlantVegetation";
    if (!terrain_workers::CheckGrid(grid, kStage)) return;
    const int32_t workers = terrain_workers::ResolveThreads(threads, kStage);
    PlantTrees(grid, random);
    PlantGrass(grid, seed, random, workers);
}

} // namespace game
