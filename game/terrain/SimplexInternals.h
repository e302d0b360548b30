#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/PerlinPermutation.h"

// Internal to the noise: its constants, the permutation tables and the per-instruction-set batch
// entry points.
namespace game::simplex {

inline constexpr float kF3 = 1.0f / 3.0f; // skew
inline constexpr float kG3 = 1.0f / 6.0f; // unskew
inline constexpr float kG3x2 = 2.0f * kG3;
inline constexpr float kG3x3 = 3.0f * kG3;
inline constexpr float kRadius = 0.6f; // squared reach of a corner
inline constexpr float kScale = 32.0f;

// The classic permutation of 0 .. 255.
inline constexpr const uint8_t (&kPermutation)[256] = engine::kPerlinPermutation;

// Repeated to 512 entries so that a corner's index (at most 255 + 1 + 255) never wraps.
template <class T> constexpr std::array<T, 512> DoubledPermutation() {
    std::array<T, 512> a{};
    for (size_t i = 0; i < 512; ++i) a[i] = static_cast<T>(kPermutation[i & 255]);
    return a;
}
alignas(64) inline constexpr std::array<uint8_t, 512> kPerm = DoubledPermutation<uint8_t>();

// The inner two steps of a corner's hash folded into one table for the vector paths:
// kPermPair[(j << 8) | k] = kPerm[j + kPerm[k]] for j, k in 0 .. 255, so a hash is
// kPerm[i + kPermPair[...]], two loads instead of three dependent ones. (Hardware gathers would be
// the obvious tool, but on the CPUs we run on they are slower than plain loads.)
extern const std::array<uint8_t, 65536> kPermPair;

// Four kPermPair entries in one word: kPermQuad[(j << 8) | k] holds the entries for (j, k),
// (j, k + 1), (j + 1, k) and (j + 1, k + 1), wrapping at 256, in bytes 0 .. 3. Every corner of a
// simplex steps j and k by 0 or 1, so one load serves all four corners, each taking byte
// 2 * (j step) + (k step).
extern const std::array<uint32_t, 65536> kPermQuad;

// The gradient index (low four bits) of each kPerm entry, eight to a word: word n holds entries
// 8n .. 8n + 7 at four bits each. Four vectors of eight words cover the 256 entries, small enough
// for in-register lookups.
extern const std::array<uint32_t, 32> kGradNibbles;

// Corner steps for each ordering of the offsets within the cell, indexed by the bits
// (x0 >= y0) | (y0 >= z0) << 1 | (x0 >= z0) << 2: lane c of x holds the x step of corner c
// (0, i1, i2, 1), likewise y and z; the ints are the same steps for hashing. Built from the same
// six expressions as PortableN3, so the two agree for every input, NaN included.
struct CornerSteps {
    alignas(16) float x[4], y[4], z[4];
    int32_t i1, j1, k1, i2, j2, k2;
};

inline constexpr std::array<CornerSteps, 8> kCornerSteps = [] {
    std::array<CornerSteps, 8> table{};
    for (int bits = 0; bits < 8; ++bits) {
        const bool a = bits & 1, b = bits & 2, c = bits & 4;
        CornerSteps& e = table[bits];
        e.i1 = a && c, e.j1 = !a && b, e.k1 = !(b || c);
        e.i2 = a || c, e.j2 = !a || b, e.k2 = !(b && c);
        const int32_t xs[4] = {0, e.i1, e.i2, 1}, ys[4] = {0, e.j1, e.j2, 1},
                      zs[4] = {0, e.k1, e.k2, 1};
        for (int l = 0; l < 4; ++l)
            e.x[l] = float(xs[l]), e.y[l] = float(ys[l]), e.z[l] = float(zs[l]);
    }
    return table;
}();

#if defined(__x86_64__) || defined(__i386__)
#define GAME_TERRAIN_X86_NOISE 1
void BatchSse2(const float* x, const float* y, const float* z, float* out, size_t n);
void RowSse2(float x, float y, const float* z, float* out, size_t n);
void BatchAvx2(const float* x, const float* y, const float* z, float* out, size_t n);
void RowAvx2(float x, float y, const float* z, float* out, size_t n);
void BatchAvx512(const float* x, const float* y, const float* z, float* out, size_t n);
void RowAvx512(float x, float y, const float* z, float* out, size_t n);
// The scalar N3 built for AVX2 CPUs (the same 128-bit lanes, with blends and VEX encoding).
float PointAvx2(float x, float y, float z);
#endif

} // namespace game::simplex
