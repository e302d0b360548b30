#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/PerlinNoise.h"
#include "game/blocks/Blocks.h"
#include "game/terrain/SimplexNoise.h"
#include "game/terrain/TerrainStages.h"
#include "game/terrain/TerrainWorkers.h"

namespace game {
namespace {

using namespace blocks;
using terrain_workers::Sum;
using terrain_workers::SumF;

constexpr float kDenseThreshold = 0.4f;

// What shaping needs of a column (x, z); none of it depends on y.
struct ColumnShape {
    float scale;   // 3D noise wavelength in cells
    float divisor; // how steeply density grows with depth
    bool altBiome;
};

ColumnShape ShapeOfColumn(int32_t seed, int32_t x, int32_t z) {
    // Integer quotients: the first 2D noise is only ever sampled at whole-number points.
    const int32_t qx = Sum(seed, x) / 75;
    const int32_t qz = Sum(seed, z) / 75;
    const float a = engine::PerlinNoise(static_cast<float>(qx), static_cast<float>(qz));
    const float b = engine::PerlinNoise(SumF(seed, x, -512) / 100.0f, SumF(seed, z, -512) / 100.0f);
    const float m = 50.0f * b;
    // At m = 50 the divisor is 0 and the height term becomes +-inf or NaN, as IEEE says.
    return {30.0f * a + 30.0f, (m - 20.0f) / -3.0f + 10.0f, m > 30.0f};
}

float HeightTerm(int32_t height, int32_t y, float divisor) {
    return static_cast<float>(Sum(height, -25, -y)) / divisor;
}

uint8_t Material(float g, bool altBiome) {
    if (altBiome) return g > 0.8f ? kRock : g > 0.1f ? kSand : kAir;
    return g > kDenseThreshold ? kRock : g > 0.1f ? kGround : kAir;
}

// out[z] = numerator / divisor[z]: the per-cell divisions of a row, four at a time where SSE2 is
// there (the same correctly rounded division either way).
void DivideInto(float numerator, const float* divisor, float* out, int32_t n) {
    int32_t z = 0;
#if defined(__SSE2__)
    const __m128 num = _mm_set1_ps(numerator);
    for (; z + 4 <= n; z += 4) _mm_storeu_ps(out + z, _mm_div_ps(num, _mm_loadu_ps(divisor + z)));
#endif
    for (; z < n; ++z) out[z] = numerator / divisor[z];
}

// g[z] += numerator / divisor[z]: the height term of a row added to its noise, the quotient
// rounded first and then the sum, as the plain expression does, four at a time where SSE2 is there.
void AddQuotients(float numerator, const float* divisor, float* g, int32_t n) {
    int32_t z = 0;
#if defined(__SSE2__)
    const __m128 num = _mm_set1_ps(numerator);
    for (; z + 4 <= n; z += 4)
        _mm_storeu_ps(g + z,
                      _mm_add_ps(_mm_loadu_ps(g + z), _mm_div_ps(num, _mm_loadu_ps(divisor + z))));
#endif
    for (; z < n; ++z) g[z] = g[z] + numerator / divisor[z];
}

// Materials of one row from its densities, and the row's "density > 0.4" bits (which must be
// clear on entry). altBiome holds -1 for columns of the second biome, else 0.
void MaterialsOfRow(const float* g, const int32_t* altBiome, uint8_t* row, uint64_t* bits,
                    int32_t n) {
    int32_t z = 0;
#if defined(__SSE2__)
    const __m128 low = _mm_set1_ps(0.1f), dense = _mm_set1_ps(kDenseThreshold),
                 high = _mm_set1_ps(0.8f);
    const __m128i one = _mm_set1_epi32(kGround), two = _mm_set1_epi32(kRock - kGround),
                  six = _mm_set1_epi32(kSand), three = _mm_set1_epi32(kSand - kRock);
    for (; z + 4 <= n; z += 4) {
        const __m128 v = _mm_loadu_ps(g + z);
        const __m128i above01 = _mm_castps_si128(_mm_cmpgt_ps(v, low));
        const __m128 above04f = _mm_cmpgt_ps(v, dense);
        const __m128i above04 = _mm_castps_si128(above04f);
        const __m128i above08 = _mm_castps_si128(_mm_cmpgt_ps(v, high));
        // Each threshold implies the lower ones, so the blocks are sums of steps: 0, 1, 1 + 2.
        const __m128i plain =
            _mm_add_epi32(_mm_and_si128(above01, one), _mm_and_si128(above04, two));
        // and 0, 6, 6 - 3 in the second biome
        const __m128i alt =
            _mm_sub_epi32(_mm_and_si128(above01, six), _mm_and_si128(above08, three));
        const __m128i useAlt = _mm_loadu_si128(reinterpret_cast<const __m128i*>(altBiome + z));
        const __m128i block =
            _mm_or_si128(_mm_and_si128(useAlt, alt), _mm_andnot_si128(useAlt, plain));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(block, block), block);
        const int32_t four = _mm_cvtsi128_si32(bytes);
        std::memcpy(row + z, &four, 4);
        // z is a multiple of 4, so the four bits never straddle two words.
        bits[z >> 6] |= static_cast<uint64_t>(_mm_movemask_ps(above04f)) << (z & 63);
    }
#endif
    for (; z < n; ++z) {
        row[z] = Material(g[z], altBiome[z] != 0);
        bits[z >> 6] |= static_cast<uint64_t>(g[z] > kDenseThreshold) << (z & 63);
    }
}

class ShapingWorker {
  public:
    ShapingWorker(const TerrainGrid& grid, int32_t seed, DensityMask& dense, float& lastDensity)
        : grid_(grid), seed_(seed), dense_(dense), lastDensity_(lastDensity) {
        const size_t w = static_cast<size_t>(grid.width);
        nx_.resize(w), ny_.resize(w), nz_.resize(w), scale_.resize(w), divisor_.resize(w);
        alt_.resize(w), g_.resize(w);
    }

    void operator()(int32_t x) {
        const int32_t w = grid_.width, h = grid_.height;
        for (int32_t z = 0; z < w; ++z) {
            const ColumnShape c = ShapeOfColumn(seed_, x, z);
            scale_[z] = c.scale;
            divisor_[z] = c.divisor;
            alt_[z] = c.altBiome ? -1 : 0;
            nx_[z] = SumF(seed_, x) / c.scale;
            nz_[z] = SumF(seed_, z) / c.scale;
        }
        const bool wallX = x == 0 || x == w - 1;
        for (int32_t y = 0; y < h; ++y) {
            DivideInto(static_cast<float>(y), scale_.data(), ny_.data(), w);
            N3Batch(nx_.data(), ny_.data(), nz_.data(), g_.data(), g_.size());
            AddQuotients(static_cast<float>(Sum(h, -25, -y)), divisor_.data(), g_.data(), w);

            uint8_t* row = grid_.Row(x, y);
            uint64_t* bits = dense_.Row(x, y);
            for (int32_t word = 0; word < dense_.WordsPerRow(); ++word) bits[word] = 0;
            MaterialsOfRow(g_.data(), alt_.data(), row, bits, w);
            // The floor, then the outer walls where dense.
            if (y == 0) std::fill(row, row + w, kBedrock);
            if (wallX) {
                for (int32_t z = 0; z < w; ++z)
                    if (g_[z] > kDenseThreshold) row[z] = kBedrock;
            } else {
                if (g_[0] > kDenseThreshold) row[0] = kBedrock;
                if (g_[w - 1] > kDenseThreshold) row[w - 1] = kBedrock;
            }
        }
        if (x == w - 1) lastDensity_ = g_[static_cast<size_t>(w - 1)];
    }

  private:
    const TerrainGrid& grid_;
    int32_t seed_;
    DensityMask& dense_;
    float& lastDensity_;
    std::vector<float> nx_, ny_, nz_, scale_, divisor_, g_;
    std::vector<int32_t> alt_;
};

} // namespace

float TerrainDensity(int32_t seed, int32_t height, int32_t x, int32_t y, int32_t z) {
    const ColumnShape c = ShapeOfColumn(seed, x, z);
    const float g =
        N3(SumF(seed, x) / c.scale, static_cast<float>(y) / c.scale, SumF(seed, z) / c.scale);
    return g + HeightTerm(height, y, c.divisor);
}

float ShapeTerrain(const TerrainGrid& grid, int32_t seed, DensityMask& dense, int32_t threads) {
    constexpr const char* kStage = "ShapeTerrain";
    if (!terrain_workers::CheckGrid(grid, kStage)) return 0.0f;
    const int32_t workers = terrain_workers::ResolveThreads(threads, kStage);
    if (!dense.Fits(grid)) dense.Reset(grid.width, grid.height);
    if (!dense.Fits(grid)) {
        engine::Log::Error("{}: no density mask for a {} x {} world; stage skipped", kStage,
                           grid.width, grid.height);
        return 0.0f;
    }

    float lastDensity = 0.0f;
    terrain_workers::ForEachSlab(grid.width, workers, kStage,
                                 [&] { return ShapingWorker(grid, seed, dense, lastDensity); });
    return lastDensity;
}

} // namespace game
