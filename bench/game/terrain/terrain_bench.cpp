// World generation speed: the 3D noise per value (against a plain transcription of the same
// formula), and every generation stage on a 256 x 128 x 256 world, single-threaded and on every
// core. Stage benchmarks report wall time; run under `taskset -c 0,1` for the two-core figure.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/terrain/DensityMask.h"
#include "game/terrain/SimplexNoise.h"
#include "game/terrain/TerrainGrid.h"
#include "game/terrain/TerrainStages.h"

namespace {

// ---- the baseline: the formula as it is usually written, branches and all -------------------

constexpr int kBasePerm[512] = {
#define P256                                                                                       \
    151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225, 140, 36, 103, 30, 69,   \
        142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148, 247, 120, 234, 75, 0, 26, 197, 62, 94, 252,  \
        219, 203, 117, 35, 11, 32, 57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, \
        68, 175, 74, 165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122, 60,     \
        211, 133, 230, 220, 105, 92, 41, 55, 46, 245, 40, 244, 102, 143, 54, 65, 25, 63, 161, 1,   \
        216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169, 200, 196, 135, 130, 116, 188, 159, 86,   \
        164, 100, 109, 198, 173, 186, 3, 64, 52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118,    \
        126, 255, 82, 85, 212, 207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, \
        213, 119, 248, 152, 2, 44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9, 129, 22, 39, \
        253, 19, 98, 108, 110, 79, 113, 224, 232, 178, 185, 112, 104, 218, 246, 97, 228, 251, 34,  \
        242, 193, 238, 210, 144, 12, 191, 179, 162, 241, 81, 51, 145, 235, 249, 14, 239, 107, 49,  \
        192, 214, 31, 181, 199, 106, 157, 184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254,   \
        138, 236, 205, 93, 222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180
    P256, P256
#undef P256
};

// The cast drops the fraction towards zero, which is one too high for negative values that are not
// whole, so the comparison steps those down. -1.5 casts to -1, and as -1 is not <= -1.5 the result
// is -2; -2.0 casts to -2 and stays there. The value must fit in an int.
int BaseFloor(float v) {
    const int i = static_cast<int>(v);
    return static_cast<float>(i) <= v ? i : i - 1;
}

// Dot product of the offset with a gradient picked by the low four bits of the hash, done by
// choosing two of the coordinates and their signs. Sixteen hashes share twelve directions: 12
// gives y + x, the same as 0, and 14 gives y - x, the same as 1.
float BaseGrad(int hash, float x, float y, float z) {
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : h == 12 || h == 14 ? x : z;
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

// Kept out of line so that the timing loop pays for a real call on every value. The point is
// skewed onto a grid of cubes to find its cell, then the contributions of the four corners of the
// tetrahedron around it are summed.
__attribute__((noinline)) float BaselineN3(float x, float y, float z) {
    const float F3 = 1.0f / 3.0f, G3 = 1.0f / 6.0f;
    const float s = (x + y + z) * F3;
    const int i = BaseFloor(x + s), j = BaseFloor(y + s), k = BaseFloor(z + s);
    // Undoes the skew for the cell's origin: its real position is (i - t, j - t, k - t), so x0, y0
    // and z0 are the offsets from that corner in unskewed space.
    const float t = static_cast<float>(i + j + k) * G3;
    const float x0 = x - (i - t), y0 = y - (j - t), z0 = z - (k - t);
    int i1, j1, k1, i2, j2, k2;
    // Ordering the three offsets tells which of the cube's six tetrahedra holds the point. The
    // second corner steps along the largest offset, the third along the two largest. With offsets
    // 0.5, 0.2, 0.3, y0 < z0 and x0 >= z0, so the steps are (1, 0, 0) and then (1, 0, 1).
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }
    // Each whole step in the skewed grid also moves the corner back by G3 on all three axes, so
    // one, two and three steps add G3, 2 * G3 and 3 * G3. For the last corner that comes to x0 - 1
    // + 0.5.
    const float x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const float x2 = x0 - i2 + 2.0f * G3, y2 = y0 - j2 + 2.0f * G3, z2 = z0 - k2 + 2.0f * G3;
    const float x3 = x0 - 1.0f + 3.0f * G3, y3 = y0 - 1.0f + 3.0f * G3, z3 = z0 - 1.0f + 3.0f * G3;
    // The mask wraps negative cells too: -1 becomes 255. An index can reach 255 + 1 + 255 = 511,
    // which is why the table holds its 256 entries twice and the sums need no second mask.
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    const int* p = kBasePerm;
    float n0, n1, n2, n3;
    // A corner's weight is (0.6 - distance squared) to the fourth power. The test for a negative
    // value has to come before the squaring, which would otherwise turn a corner out of range into
    // a positive weight.
    float t0 = 0.6f - x0 * x0 - y0 * y0 - z0 * z0;
    if (t0 < 0.0f) {
        n0 = 0.0f;
    } else {
        t0 *= t0;
        n0 = t0 * t0 * BaseGrad(p[ii + p[jj + p[kk]]], x0, y0, z0);
    }
    float t1 = 0.6f - x1 * x1 - y1 * y1 - z1 * z1;
    if (t1 < 0.0f) {
        n1 = 0.0f;
    } else {
        t1 *= t1;
        n1 = t1 * t1 * BaseGrad(p[ii + i1 + p[jj + j1 + p[kk + k1]]], x1, y1, z1);
    }
    float t2 = 0.6f - x2 * x2 - y2 * y2 - z2 * z2;
    if (t2 < 0.0f) {
        n2 = 0.0f;
    } else {
        t2 *= t2;
        n2 = t2 * t2 * BaseGrad(p[ii + i2 + p[jj + j2 + p[kk + k2]]], x2, y2, z2);
    }
    float t3 = 0.6f - x3 * x3 - y3 * y3 - z3 * z3;
    if (t3 < 0.0f) {
        n3 = 0.0f;
    } else {
        t3 *= t3;
        n3 = t3 * t3 * BaseGrad(p[ii + 1 + p[jj + 1 + p[kk + 1]]], x3, y3, z3);
    }
    return 32.0f * (n0 + n1 + n2 + n3);
}

// ---- inputs -------------------------------------------------------------------------------------

// Points spread like the generation stages' lookups: seed-sized offsets over a few hundred cells.
struct Points {
    // Three parallel arrays, so that the batch calls can take each coordinate as a plain run of
    // floats. The generator's seed is fixed, so every run measures the same points; y is scaled
    // down to 0 to 150.
    std::vector<float> x, y, z;
    explicit Points(size_t n) : x(n), y(n), z(n) {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> d(0.0f, 3000.0f);
        for (size_t i = 0; i < n; ++i) x[i] = d(rng), y[i] = d(rng) * 0.05f, z[i] = d(rng);
    }
};

// Built on the first call and shared from then on, so the benchmarks that use it read identical
// points.
const Points& Pool() {
    static const Points pool(4096);
    return pool;
}

// Consecutive cells of grid rows, in the order the stages visit them (z steps by 1/40 of a unit),
// where the baseline's branches predict well.
struct RowWalk : Points {
    // Overwrites the random points of the base with 16 rows of 256 cells. Point 257 is the second
    // cell of the second row: x and z are both 1235 / 40 = 30.875, and y is 0.5 throughout.
    RowWalk() : Points(4096) {
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] = (1234.0f + static_cast<float>(i / 256)) / 40.0f;
            y[i] = 20.0f / 40.0f;
            z[i] = (1234.0f + static_cast<float>(i % 256)) / 40.0f;
        }
    }
};

const Points& Walk() {
    static const RowWalk walk;
    return walk;
}

// Arg 0: random points; arg 1: a row walk.
const Points& PointsFor(const benchmark::State& state) {
    return state.range(0) == 0 ? Pool() : Walk();
}

// The prefix is joined on here because a later SetLabel would replace the label and not add to it.
void SetPointsLabel(benchmark::State& state, const char* prefix = "") {
    state.SetLabel(std::string(prefix) + (state.range(0) == 0 ? "random points" : "row walk"));
}

void BM_N3_Baseline(benchmark::State& state) {
    const Points& p = PointsFor(state);
    const size_t n = p.x.size();
    for (auto _ : state) {
        // Handing each result to DoNotOptimize keeps the compiler from discarding the calls. One
        // iteration covers the whole set, so the item count is iterations times n and the rate is
        // per noise value.
        for (size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(BaselineN3(p.x[i], p.y[i], p.z[i]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
    SetPointsLabel(state);
}
BENCHMARK(BM_N3_Baseline)->Arg(0)->Arg(1);

void BM_N3_Scalar(benchmark::State& state) {
    const Points& p = PointsFor(state);
    const size_t n = p.x.size();
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(game::N3(p.x[i], p.y[i], p.z[i]));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
    SetPointsLabel(state);
}
BENCHMARK(BM_N3_Scalar)->Arg(0)->Arg(1);

void BM_N3Batch(benchmark::State& state) {
    // The second argument is the NoisePath as an integer, the first the point set. SkipWithError
    // does not leave the function, so the return is needed to keep an unavailable path from being
    // run.
    const auto path = static_cast<game::NoisePath>(state.range(1));
    if (!game::NoisePathAvailable(path)) {
        state.SkipWithError("path not available on this CPU");
        return;
    }
    SetPointsLabel(state, (std::string(game::NoisePathName(path)) + ", ").c_str());
    const Points& p = PointsFor(state);
    std::vector<float> out(p.x.size());
    for (auto _ : state) {
        game::N3Batch(p.x.data(), p.y.data(), p.z.data(), out.data(), out.size(), path);
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat the output buffer as read, so the writes of each pass must
        // really be made.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
// Two point sets times four paths gives eight runs; the order of the lists must match range(0) and
// range(1).
BENCHMARK(BM_N3Batch)
    ->ArgsProduct(
        {{0, 1},
         {static_cast<int>(game::NoisePath::Portable), static_cast<int>(game::NoisePath::Sse2),
          static_cast<int>(game::NoisePath::Avx2), static_cast<int>(game::NoisePath::Avx512)}});

// One x and one y are held for 256 values of z, taken from the random pool and so not evenly
// spaced. The call takes no path, so the label names what BestNoisePath reports.
void BM_N3Row(benchmark::State& state) {
    const Points& p = Pool();
    std::vector<float> out(256);
    for (auto _ : state) {
        game::N3Row(p.x[0], p.y[0], p.z.data(), out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(game::NoisePathName(game::BestNoisePath()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_N3Row);

// ---- stages on a 256 x 128 x 256 world
// ------------------------------------------------------------

constexpr int32_t kWidth = 256, kHeight = 128, kSeed = 48271;

// A zeroed grid of 256 * 128 * 256 bytes (8 MiB) with its density mask. Grid() takes the address
// of the cells anew on each call, so a copied World hands out its own cells and not those of its
// source.
struct World {
    std::vector<uint8_t> cells;
    game::DensityMask dense;
    game::TerrainGrid Grid() { return {cells.data(), kWidth, kHeight}; }
    World() : cells(static_cast<size_t>(kWidth) * kHeight * kWidth) {}
};

// Each stage's input, made once by running the stages before it.
struct StageInputs {
    World shaped, withOres, withCaves;
    // Each stage works in place, so the result before it is copied first and stays usable as an
    // input. The mask that ShapeTerrain is given travels with the copy and is passed on to
    // SpawnOres.
    StageInputs() {
        game::ShapeTerrain(shaped.Grid(), kSeed, shaped.dense, 0);
        withOres = shaped;
        game::SpawnOres(withOres.Grid(), kSeed, withOres.dense, 0);
        withCaves = withOres;
        game::DigCaves(withCaves.Grid(), kSeed, 0);
    }
};

// The stages run on the first call only. Callers fetch the inputs before their timed loop, which
// keeps this work out of the figures.
const StageInputs& Inputs() {
    static const StageInputs inputs;
    return inputs;
}

void SetThreadLabel(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "all cores" : "1 thread");
}

// The grid is allocated once, ahead of the loop, and reused by every iteration, so its allocation
// is not timed.
void BM_ShapeTerrain(benchmark::State& state) {
    World w;
    const auto threads = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(game::ShapeTerrain(w.Grid(), kSeed, w.dense, threads));
    SetThreadLabel(state);
}
// Wall time is needed because the default CPU time counts the main thread alone and would miss
// work done on other threads.
BENCHMARK(BM_ShapeTerrain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stage changes the cells, so they are put back before each pass with the clock stopped. The
// sizes match, so the assignment reuses the buffer. Only the cells are restored; the mask is
// copied once, before the loop.
void BM_SpawnOres(benchmark::State& state) {
    const StageInputs& in = Inputs();
    World w = in.shaped;
    const auto threads = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.cells = in.shaped.cells;
        state.ResumeTiming();
        game::SpawnOres(w.Grid(), kSeed, w.dense, threads);
        benchmark::ClobberMemory();
    }
    SetThreadLabel(state);
}
BENCHMARK(BM_SpawnOres)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Starts each pass from the world with ores in it, as that is what this stage is given in a full
// generation; no mask is passed.
void BM_DigCaves(benchmark::State& state) {
    const StageInputs& in = Inputs();
    World w = in.withOres;
    const auto threads = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.cells = in.withOres.cells;
        state.ResumeTiming();
        game::DigCaves(w.Grid(), kSeed, threads);
        benchmark::ClobberMemory();
    }
    SetThreadLabel(state);
}
BENCHMARK(BM_DigCaves)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The random generator is made afresh for each pass, since drawing from it moves its state on; the
// same seed then gives every pass the same sequence. This stage takes no thread count, so there is
// no argument and no label.
void BM_PlantVegetation(benchmark::State& state) {
    const StageInputs& in = Inputs();
    World w = in.withCaves;
    for (auto _ : state) {
        state.PauseTiming();
        w.cells = in.withCaves.cells;
        engine::Random random(kSeed);
        state.ResumeTiming();
        game::PlantVegetation(w.Grid(), kSeed, random);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlantVegetation)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new world from an empty grid, all four stages, as the game runs them.
void BM_NewWorld(benchmark::State& state) {
    // One World serves all iterations, so the cells are cleared and the generator reseeded while
    // the clock is stopped. The stages must keep this order: ores use the mask handed to shaping,
    // and each later stage works on the cells the earlier ones left.
    World w;
    const auto threads = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(w.cells.data(), 0, w.cells.size());
        engine::Random random(kSeed);
        state.ResumeTiming();
        game::ShapeTerrain(w.Grid(), kSeed, w.dense, threads);
        game::SpawnOres(w.Grid(), kSeed, w.dense, threads);
        game::DigCaves(w.Grid(), kSeed, threads);
        game::PlantVegetation(w.Grid(), kSeed, random);
        benchmark::ClobberMemory();
    }
    SetThreadLabel(state);
}
BENCHMARK(BM_NewWorld)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
