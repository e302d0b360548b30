#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PerlinNoise.h"
#include "game/terrain/SimplexNoise.h"
#include "game/terrain/TerrainBlocks.h"
#include "game/terrain/TerrainStages.h"
#include "game/terrain/TerrainWorkers.h"

namespace game {
namespace {

using namespace terrain_block;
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
    if (altBiome) return g > 0.8f ? kRock : g > 0.1f ? kAltGround : kAir;
    return g > kDenseThreshold ? kRock : g > 0.1f ? kGround : kAir;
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
            alt_[z] = c.altBiome;
            nx_[z] = SumF(seed_, x) / c.scale;
            nz_[z] = SumF(seed_, z) / c.scale;
        }
        const bool wallX = x == 0 || x == w - 1;
        for (int32_t y = 0; y < h; ++y) {
            const float fy = static_cast<float>(y);
            for (int32_t z = 0; z < w; ++z) ny_[z] = fy / scale_[z];
            N3Batch(nx_.data(), ny_.data(), nz_.data(), g_.data(), g_.size());

            const float depth = static_cast<float>(Sum(h, -25, -y));
            uint8_t* row = grid_.Row(x, y);
            uint64_t* bits = dense_.Row(x, y);
            for (int32_t word = 0; word < dense_.WordsPerRow(); ++word) bits[word] = 0;
            for (int32_t z = 0; z < w; ++z) {
                const float g = g_[z] + depth / divisor_[z];
                g_[z] = g;
                uint8_t block = Material(g, alt_[z] != 0);
                if (y == 0) block = kBedrock;
                const bool dense = g > kDenseThreshold;
                if (dense && (wallX || z == 0 || z == w - 1)) block = kBedrock;
                row[z] = block;
                bits[z >> 6] |= static_cast<uint64_t>(dense) << (z & 63);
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
    std::vector<uint8_t> alt_;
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

    float lastDensity = 0.0f;
    terrain_workers::ForEachSlab(grid.width, workers, kStage,
                                 [&] { return ShapingWorker(grid, seed, dense, lastDensity); });
    return lastDensity;
}

} // namespace game
