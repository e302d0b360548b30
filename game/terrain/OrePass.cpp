#include <algorithm>
#include <array>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "game/blocks/Blocks.h"
#include "game/terrain/RowScan.h"
#include "game/terrain/SimplexNoise.h"
#include "game/terrain/TerrainStages.h"
#include "game/terrain/TerrainWorkers.h"

namespace game {
namespace {

using row_scan::CountBits16;
using row_scan::ForEachAtLeast;
using terrain_workers::SumF;

constexpr int32_t kNoHeightLimit = -1;

struct OreRule {
    uint8_t block;
    int32_t offset;  // added to seed and coordinate before scaling
    float divisorXZ; // 0 = multiply by 1/32 instead of dividing
    float divisorY;
    float threshold;   // the rule holds when the noise is at least this
    int32_t maxHeight; // highest y the rule reaches, or kNoHeightLimit
};

// In the order they are applied; a later rule that holds replaces an earlier one.
constexpr std::array<OreRule, 7> kRules = {{
    {8, 512, 10.0f, 10.0f, 0.875f, kNoHeightLimit},
    {9, 256, 14.0f, 18.0f, 0.92f, 63},
    {10, 1028, 17.0f, 17.0f, 0.94f, 31},
    {11, 2048, 20.0f, 20.0f, 0.94f, 51},
    {12, 4096, 20.0f, 20.0f, 0.955f, 44},
    {1, 1000, 30.0f, 30.0f, 0.9f, kNoHeightLimit},
    {7, 2000, 0.0f, 0.0f, 0.9f, kNoHeightLimit},
}};

bool AnyAtLeast(const float* v, size_t n, float threshold) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 t = _mm_set1_ps(threshold);
    __m128 any = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4) any = _mm_or_ps(any, _mm_cmpge_ps(_mm_loadu_ps(v + i), t));
    if (_mm_movemask_ps(any) != 0) return true;
#endif
    for (; i < n; ++i)
        if (v[i] >= threshold) return true;
    return false;
}

float OreCoord(int32_t seed, int32_t cell, int32_t offset, float divisor) {
    const float sum = SumF(seed, cell, offset);
    return divisor == 0.0f ? sum * 0.03125f : sum / divisor;
}

class OreWorker {
  public:
    OreWorker(const TerrainGrid& grid, int32_t seed, const DensityMask& dense,
              const std::array<std::vector<float>, kRules.size()>& zCoords)
        : grid_(grid), seed_(seed), dense_(dense), zCoords_(zCoords) {
        const size_t w = static_cast<size_t>(grid.width);
        candidates_.resize(w), coords_.resize(w), noise_.resize(w), open_.resize(w);
    }

    void operator()(int32_t x) {
        for (int32_t y = 0; y < grid_.height; ++y) Row(x, y);
    }

  private:
    void Row(int32_t x, int32_t y) {
        uint8_t* row = grid_.Row(x, y);
        size_t n = MarkOpen(row, dense_.Row(x, y));
        if (n == 0) return;
        const size_t width = static_cast<size_t>(grid_.width);
        // For a mostly dense row the whole row costs little more noise than its candidates and
        // needs no gathering; noise is then indexed by z and open_ tells the cells still waiting
        // for their ore. Cells only leave, so a row never goes back to the whole.
        const auto mostlyDense = [width](size_t count) { return count * 4 >= width * 3; };
        bool whole = true;
        // The last rule that holds decides the cell, so try them from the last one back and stop
        // at the first hit: the earlier rules could no longer change that cell.
        for (size_t r = kRules.size(); r-- > 0 && n > 0;) {
            const OreRule& rule = kRules[r];
            if (rule.maxHeight != kNoHeightLimit && y > rule.maxHeight) continue;
            const std::vector<float>& zc = zCoords_[r];
            const float nx = OreCoord(seed_, x, rule.offset, rule.divisorXZ);
            const float ny = OreCoord(seed_, y, rule.offset, rule.divisorY);
            if (whole && mostlyDense(n)) {
                N3Row(nx, ny, zc.data(), noise_.data(), width);
                ForEachAtLeast(noise_.data(), width, rule.threshold, [&](size_t z) {
                    if (!open_[z]) return;
                    row[z] = rule.block;
                    open_[z] = 0;
                    --n;
                });
                continue;
            }
            if (whole) {
                // From here on the list of open cells alone is kept up to date.
                size_t k = 0;
                for (size_t z = 0; z < width; ++z) {
                    candidates_[k] = static_cast<int32_t>(z);
                    k += open_[z];
                }
                whole = false;
            }
            for (size_t i = 0; i < n; ++i) coords_[i] = zc[static_cast<size_t>(candidates_[i])];
            N3Row(nx, ny, coords_.data(), noise_.data(), n);
            // Ore is rare: most rules hold nowhere in a row, and then the candidates stay as
            // they are.
            if (!AnyAtLeast(noise_.data(), n, rule.threshold)) continue;
            size_t kept = 0;
            for (size_t i = 0; i < n; ++i) {
                const int32_t z = candidates_[i];
                if (noise_[i] >= rule.threshold)
                    row[z] = rule.block;
                else
                    candidates_[kept++] = z;
            }
            n = kept;
        }
    }

    // open_[z] = 1 where the cell is dense (its bit in `bits`) and not bedrock, else 0; returns
    // how many are open. Sixteen cells at a time where SSE2 is there.
    size_t MarkOpen(const uint8_t* row, const uint64_t* bits) {
        const int32_t width = grid_.width;
        size_t n = 0;
        int32_t z = 0;
#if defined(__SSE2__)
        const __m128i bedrock = _mm_set1_epi8(static_cast<char>(blocks::kBedrock));
        // Byte i of the selector holds bit (i mod 8): expanding a 16-bit mask into 16 bytes.
        const __m128i select = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
        const __m128i one = _mm_set1_epi8(1);
        for (; z + 16 <= width; z += 16) {
            const auto dense = static_cast<uint32_t>((bits[z >> 6] >> (z & 63)) & 0xffffu);
            const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + z));
            const auto rock =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(cells, bedrock)));
            const uint32_t open = dense & ~rock;
            n += CountBits16(open);
            const __m128i spread =
                _mm_set_epi64x(static_cast<long long>((open >> 8) * 0x0101010101010101ull),
                               static_cast<long long>((open & 0xffu) * 0x0101010101010101ull));
            const __m128i flags =
                _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(spread, select), select), one);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(open_.data() + z), flags);
        }
#endif
        for (; z < width; ++z) {
            const bool dense = (bits[z >> 6] >> (z & 63)) & 1u;
            open_[static_cast<size_t>(z)] = dense && row[z] != blocks::kBedrock;
            n += open_[static_cast<size_t>(z)];
        }
        return n;
    }

    const TerrainGrid& grid_;
    int32_t seed_;
    const DensityMask& dense_;
    const std::array<std::vector<float>, kRules.size()>& zCoords_;
    std::vector<int32_t> candidates_;
    std::vector<float> coords_, noise_;
    std::vector<uint8_t> open_;
};

} // namespace

void SpawnOres(const TerrainGrid& grid, int32_t seed, const DensityMask& dense, int32_t threads) {
    constexpr const char* kStage = "SpawnOres";
    if (!terrain_workers::CheckGrid(grid, kStage)) return;
    if (!dense.Fits(grid)) {
        engine::Log::Error("{}: density mask is {} x {}, world is {} x {}; no ores placed", kStage,
                           dense.Width(), dense.Height(), grid.width, grid.height);
        return;
    }
    const int32_t workers = terrain_workers::ResolveThreads(threads, kStage);

    // A rule's z coordinate depends only on z, so each is computed once per world.
    std::array<std::vector<float>, kRules.size()> zCoords;
    for (size_t r = 0; r < kRules.size(); ++r) {
        zCoords[r].resize(static_cast<size_t>(grid.width));
        for (int32_t z = 0; z < grid.width; ++z)
            zCoords[r][static_cast<size_t>(z)] =
                OreCoord(seed, z, kRules[r].offset, kRules[r].divisorXZ);
    }
    terrain_workers::ForEachSlab(grid.width, workers, kStage,
                                 [&] { return OreWorker(grid, seed, dense, zCoords); });
}

} // namespace game
