/*
 * Carves caves by turning cells into air wherever 3D simplex noise reaches a threshold, leaving
 * bedrock alone. DigCaves checks the grid, computes the scaled z coordinates once, then hands out
 * x slabs. For each row of its slab, a CaveWorker counts the diggable cells and evaluates noise
 * either for the whole row or for a gathered list of candidates. Workers share the grid and z
 * coordinates by reference, but each owns its scratch buffers.
 */
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/blocks/Blocks.h"
#include "game/terrain/RowScan.h"
#include "game/terrain/SimplexNoise.h"
#include "game/terrain/TerrainStages.h"
#include "game/terrain/TerrainWorkers.h"

namespace game {
namespace {

using namespace blocks;
using terrain_workers::SumF;

constexpr float kCaveScale = 40.0f;
constexpr float kCaveThreshold = 0.8f;

// How many cells of a row are neither air nor bedrock; sixteen at a time where SSE2 is there.
size_t Diggable(const uint8_t* row, int32_t width) {
    size_t n = 0;
    int32_t z = 0;
#if defined(__SSE2__)
    const __m128i air = _mm_set1_epi8(static_cast<char>(kAir)),
                  bedrock = _mm_set1_epi8(static_cast<char>(kBedrock));
    for (; z + 16 <= width; z += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + z));
        // Set bits mark the cells to leave alone, hence the subtraction: 5 air or bedrock cells
        // out of 16 add 11.
        const int keep =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, air), _mm_cmpeq_epi8(v, bedrock)));
        n += 16 - row_scan::CountBits16(static_cast<uint32_t>(keep));
    }
#endif
    for (; z < width; ++z) n += row[z] != kAir && row[z] != kBedrock;
    return n;
}

class CaveWorker {
  public:
    CaveWorker(const TerrainGrid& grid, int32_t seed, const std::vector<float>& zCoords)
        : grid_(grid), seed_(seed), zCoords_(zCoords) {
        const size_t w = static_cast<size_t>(grid.width);
        candidates_.resize(w), coords_.resize(w), noise_.resize(w);
    }

    void operator()(int32_t x) {
        const float nx = SumF(seed_, x) / kCaveScale;
        for (int32_t y = 0; y < grid_.height; ++y) {
            uint8_t* row = grid_.Row(x, y);
            // Air stays air and bedrock is never dug, so only the other cells need the noise.
            const size_t n = Diggable(row, grid_.width);
            if (n == 0) continue;
            const float ny = SumF(seed_, y) / kCaveScale;
            const size_t w = static_cast<size_t>(grid_.width);
            // Three quarters or more, in integers: a row of 256 cells takes this path from 192
            // diggable ones.
            if (n * 4 >= w * 3) {
                // Mostly solid, the common case below the surface: the whole row costs little
                // more noise than its candidates and needs no gathering.
                N3Row(nx, ny, zCoords_.data(), noise_.data(), w);
                row_scan::ForEachAtLeast(noise_.data(), w, kCaveThreshold, [row](size_t z) {
                    // Noise was computed for bedrock cells too, so they must be excluded here;
                    // rewriting air as air changes nothing.
                    if (row[z] != kBedrock) row[z] = kAir;
                });
                continue;
            }
            // Branch-free gathering: z is always written, but i advances only past a diggable
            // cell, so a rejected entry is overwritten by the next. Solid, air, solid leaves 0, 2
            // and i = 2. Since i never exceeds z, the writes stay within the row's width.
            for (int32_t z = 0, i = 0; z < grid_.width; ++z) {
                candidates_[static_cast<size_t>(i)] = z;
                i += row[z] != kAir && row[z] != kBedrock;
            }
            for (size_t i = 0; i < n; ++i)
                coords_[i] = zCoords_[static_cast<size_t>(candidates_[i])];
            N3Row(nx, ny, coords_.data(), noise_.data(), n);
            // Here noise_ is indexed by candidate, not by z. Bedrock was already left out while
            // gathering, so no block check is needed.
            for (size_t i = 0; i < n; ++i)
                if (noise_[i] >= kCaveThreshold) row[candidates_[i]] = kAir;
        }
    }

  private:
    const TerrainGrid& grid_;
    int32_t seed_;
    const std::vector<float>& zCoords_;
    std::vector<int32_t> candidates_;
    std::vector<float> coords_, noise_;
};

} // namespace

void DigCaves(const TerrainGrid& grid, int32_t seed, int32_t threads) {
    constexpr const char* kStage = "DigCaves";
    if (!terrain_workers::CheckGrid(grid, kStage)) return;
    const int32_t workers = terrain_workers::ResolveThreads(threads, kStage);
    std::vector<float> zCoords(static_cast<size_t>(grid.width));
    // Must use the same seed offset and scale as nx and ny in the worker.
    for (int32_t z = 0; z < grid.width; ++z)
        zCoords[static_cast<size_t>(z)] = SumF(seed, z) / kCaveScale;
    terrain_workers::ForEachSlab(grid.width, workers, kStage,
                                 [&] { return CaveWorker(grid, seed, zCoords); });
}

} // namespace game
