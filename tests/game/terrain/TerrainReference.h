/*
 * Fills a square world with block numbers from a seed, using noise thresholds and random draws.
 * One World passes by reference through Shape, Ores, Caves and Plant in that order, each rewriting
 * the cells the previous one left. Shape also stores the density that Ores later tests. Only Plant
 * draws from the caller's generator, so its result also depends on that generator's state and on
 * the order of the draws.
 */
#pragma once
// A deliberately naive transcription of the four generation stages: one cell at a time, every
// noise value computed, every rule applied in order, no skipping and no threads. The stage tests
// compare the real stages against it bit for bit.
#include <cstdint>
#include <vector>

#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"
#include "game/terrain/SimplexNoise.h"

namespace terrain_reference {

// z runs fastest, so a z row is contiguous. cells must stay declared before density, whose size is
// read from it during construction.
struct World {
    int32_t w, h;
    std::vector<uint8_t> cells;
    std::vector<float> density; // shaping density per cell

    World(int32_t width, int32_t height)
        : w(width), h(height), cells(size_t(width) * height * width, 0),
          density(cells.size(), 0.0f) {}

    size_t Index(int32_t x, int32_t y, int32_t z) const { return (size_t(x) * h + y) * w + z; }
    // Beside or below the world reads as block 1 and above it as 0, so a block 1 in the top layer
    // counts as open ground in Plant.
    uint8_t Get(int32_t x, int32_t y, int32_t z) const {
        if (x < 0 || y < 0 || z < 0 || x >= w || z >= w) return 1;
        if (y >= h) return 0;
        return cells[Index(x, y, z)];
    }
    // Dropping writes outside the box lets Plant run trunks and crowns past the edges without
    // clipping them itself.
    void Set(int32_t x, int32_t y, int32_t z, uint8_t b) {
        if (x >= 0 && y >= 0 && z >= 0 && x < w && y < h && z < w) cells[Index(x, y, z)] = b;
    }
};

inline float Shape(World& world, int32_t s) {
    float curNoise = 0.0f;
    const int32_t W = world.w, H = world.h;
    for (int32_t x = 0; x < W; ++x)
        for (int32_t y = 0; y < H; ++y)
            for (int32_t z = 0; z < W; ++z) {
                // The integer division comes before the cast, so a stays constant across 75-cell
                // steps: sums 75 to 149 all give 1.
                const float a = engine::PerlinNoise(float((s + x) / 75), float((s + z) / 75));
                const float b =
                    engine::PerlinNoise(float(s + x - 512) / 100.0f, float(s + z - 512) / 100.0f);
                const float scale = 30.0f * a + 30.0f;
                float g = game::N3(float(s + x) / scale, float(y) / scale, float(s + z) / scale);
                const float m = 50.0f * b;
                // Density falls with height and the height term is zero at y = H - 25. At m = 20
                // the divisor is 10, so ten cells lower adds 1; at m = 35 it is 5, a transition
                // twice as sharp.
                g = g + float(H - 25 - y) / ((m - 20.0f) / (-3.0f) + 10.0f);
                curNoise = g;
                world.density[world.Index(x, y, z)] = g;
                uint8_t& c = world.cells[world.Index(x, y, z)];
                // The higher threshold is tested last so that it wins: g = 0.5 gives 6 here but 3
                // in the other branch. Cells at or below 0.1 are not written, so the World must
                // start zeroed.
                if (m > 30.0f) {
                    if (g > 0.1f) c = 6;
                    if (g > 0.8f) c = 3;
                } else {
                    if (g > 0.1f) c = 1;
                    if (g > 0.4f) c = 3;
                }
                // Block 4 goes in after the materials so that it overrides them, on the floor at
                // any density but on the walls only above 0.4.
                if (y == 0) c = 4;
                if ((x == 0 || z == 0 || x == W - 1 || z == W - 1) && g > 0.4f) c = 4;
            }
    return curNoise;
}

// With the correction the game ships: each rule looks at the cell's own density and never
// replaces block 4.
inline void Ores(World& world, int32_t s) {
    for (int32_t x = 0; x < world.w; ++x)
        for (int32_t y = 0; y < world.h; ++y)
            for (int32_t z = 0; z < world.w; ++z) {
                auto n = [&](int32_t k, float dxz, float dy) {
                    return game::N3(float(s + x + k) / dxz, float(s + y + k) / dy,
                                    float(s + z + k) / dxz);
                };
                const float v1 = n(512, 10, 10), v2 = n(256, 14, 18), v3 = n(1028, 17, 17),
                            v4 = n(2048, 20, 20), v5 = n(4096, 20, 20), v6 = n(1000, 30, 30);
                const float v7 =
                    game::N3(float(s + x + 2000) * 0.03125f, float(s + y + 2000) * 0.03125f,
                             float(s + z + 2000) * 0.03125f);
                const bool dense = world.density[world.Index(x, y, z)] > 0.4f;
                uint8_t& c = world.cells[world.Index(x, y, z)];
                auto rule = [&](bool holds, uint8_t block) {
                    if (holds && dense && c != 4) c = block;
                };
                // A later rule overwrites an earlier one: v1 = 0.9 with v6 = 0.95 sets 8, then 1.
                rule(v1 >= 0.875f, 8);
                rule(v2 >= 0.92f && y <= 63, 9);
                rule(v3 >= 0.94f && y <= 31, 10);
                rule(v4 >= 0.94f && y <= 51, 11);
                rule(v5 >= 0.955f && y <= 44, 12);
                rule(v6 >= 0.9f, 1);
                rule(v7 >= 0.9f, 7);
            }
}

inline void Caves(World& world, int32_t s) {
    for (int32_t x = 0; x < world.w; ++x)
        for (int32_t y = 0; y < world.h; ++y)
            for (int32_t z = 0; z < world.w; ++z) {
                const float v =
                    game::N3(float(s + x) / 40.0f, float(s + y) / 40.0f, float(s + z) / 40.0f);
                uint8_t& c = world.cells[world.Index(x, y, z)];
                if (v >= 0.8f && c != 4) c = 0;
            }
}

inline void Plant(World& world, int32_t s, engine::Random& random) {
    const int32_t W = world.w, H = world.h;
    for (int32_t x = 0; x < W; ++x)
        for (int32_t z = 0; z < W; ++z) {
            // A rejected column uses one draw and a column without usable ground two, so moving a
            // draw shifts all later ones.
            if (random.Range(0, 1000) > 4) continue;
            const int32_t dir = random.Range(0, 2);
            int32_t y = -1;
            if (dir == 1) {
                for (int32_t t = 0; t <= H - 1; ++t)
                    if (world.Get(x, t, z) == 1 && world.Get(x, t + 1, z) == 0) {
                        y = t;
                        break;
                    }
            } else {
                for (int32_t t = H - 1; t >= 0; --t)
                    if (world.Get(x, t, z) == 1 && world.Get(x, t + 1, z) == 0) {
                        y = t;
                        break;
                    }
            }
            if (y == -1 || y == 0) continue;
            const int32_t top = y + random.Range(4, 8);
            for (int32_t t = y + 1; t <= top; ++t) world.Set(x, t, z, 13);
            for (int32_t kx = x - 2; kx <= x + 2; ++kx)
                for (int32_t ky = top - 2; ky <= top + 2; ++ky)
                    for (int32_t kz = z - 2; kz <= z + 2; ++kz) {
                        // Trunk cells, a neighbour's included, are kept; leaves replace whatever
                        // else is there, even block 4.
                        if (world.Get(kx, ky, kz) == 13) continue;
                        const int32_t ax = kx > x ? kx - x : x - kx;
                        const int32_t az = kz > z ? kz - z : z - kz;
                        // Layers top - 2 to top are full 5 x 5 squares, and the two above are
                        // five-cell plus shapes.
                        if (ky <= top || (ax == 1 && kz == z) || (kx == x && az <= 1))
                            world.Set(kx, ky, kz, 14);
                    }
        }
    // Grass waits until all trees stand, so ground under a trunk stays block 1.
    for (int32_t x = 0; x < W; ++x)
        for (int32_t y = 0; y < H; ++y)
            for (int32_t z = 0; z < W; ++z) {
                if (world.Get(x, y, z) != 1 || y < 19 || world.Get(x, y + 1, z) != 0) continue;
                const float p =
                    engine::PerlinNoise(float(s + x) / 30.0f, float(s + z) / 30.0f) * 200.0f;
                // All three draws happen before any test, and the last that passes wins. A larger
                // p makes plants rarer: r1 must fall below 2 in a range of 30 at p = 0, but of 200
                // at p = 170.
                const float r1 = random.Range(0.0f, p + 30.0f);
                const float r2 = random.Range(0.0f, p + 600.0f);
                const float r3 = random.Range(0.0f, p + 600.0f);
                world.Set(x, y, z, 2);
                if (r1 < 2.0f) world.Set(x, y + 1, z, 29);
                if (r2 < 2.0f) world.Set(x, y + 1, z, 30);
                if (r3 < 2.0f) world.Set(x, y + 1, z, 31);
            }
}

} // namespace terrain_reference
