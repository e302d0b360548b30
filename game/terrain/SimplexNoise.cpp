#include "game/terrain/SimplexNoise.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/terrain/SimplexInternals.h"

#if defined(GAME_TERRAIN_X86_NOISE)
#include "game/terrain/SimplexSse2Ops.h"

#include "game/terrain/SimplexKernel.h"
#include "game/terrain/SimplexPoint.h"
#endif

namespace game {
namespace {

using namespace simplex;

// Truncation toward zero with the CPU's answer for what does not fit (INT32_MIN, also for NaN),
// so the scalar and the vector paths agree on every input, not just the sane ones.
inline int32_t Truncate(float v) {
#if defined(GAME_TERRAIN_X86_NOISE)
    return _mm_cvttss_si32(_mm_set_ss(v));
#else
    if (v >= -2147483648.0f && v < 2147483648.0f) return static_cast<int32_t>(v);
    return INT32_MIN;
#endif
}

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// floor(v) as an int: truncation steps up for negative non-integers, so step back down.
inline int32_t FloorToInt(float v) {
    const int32_t t = Truncate(v);
    return WrapAdd(t, -static_cast<int32_t>(static_cast<float>(t) > v));
}

inline uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}
inline float FromBits(uint32_t v) {
    return std::bit_cast<float>(v);
}

// The gradient's two axes per hash, as improved gradient noise picks them: u is x for h < 8, else
// y; v is y for h < 4, x for 12 and 14, else z. Tables instead of the usual ?: chains because the
// hash is random and every mispredicted branch costs more than the whole lookup.
constexpr uint8_t kUAxis[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr uint8_t kVAxis[16] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 0, 2};

inline float Grad(int32_t hash, float x, float y, float z) {
    const uint32_t h = static_cast<uint32_t>(hash) & 15u;
    const float axes[3] = {x, y, z};
    // Flipping the sign bit is exactly unary minus.
    const float u = FromBits(Bits(axes[kUAxis[h]]) ^ ((h & 1u) << 31));
    const float v = FromBits(Bits(axes[kVAxis[h]]) ^ ((h & 2u) << 30));
    return u + v;
}

inline float Corner(int32_t hash, float x, float y, float z) {
    const float t = kRadius - x * x - y * y - z * z;
    const float t2 = t * t;
    const float n = t2 * t2 * Grad(hash, x, y, z);
    // Computed either way and masked off where the corner is out of reach: whether it is in reach
    // is a coin flip, and a branch on it would mispredict half the time.
    return FromBits(Bits(n) & (0u - static_cast<uint32_t>(t > 0.0f)));
}

inline int32_t Hash(int32_t i, int32_t j, int32_t k) {
    return kPerm[i + kPerm[j + kPerm[k]]];
}

// The formula one operation at a time in plain C++, for CPUs without SSE2 and as the
// "portable" path.
float PortableN3(float x, float y, float z) {
    // Skew into the cube grid to find the cell, then unskew its origin back.
    const float s = (x + y + z) * kF3;
    const int32_t i = FloorToInt(x + s);
    const int32_t j = FloorToInt(y + s);
    const int32_t k = FloorToInt(z + s);
    const float t = static_cast<float>(WrapAdd(WrapAdd(i, j), k)) * kG3;
    const float x0 = x - (static_cast<float>(i) - t);
    const float y0 = y - (static_cast<float>(j) - t);
    const float z0 = z - (static_cast<float>(k) - t);

    // The simplex is picked by the order of x0, y0, z0. These six expressions are the usual
    // if/else ladder written as logic: they agree with it for every input that is not NaN (and a
    // NaN makes every corner drop out anyway), and they are what the vector lanes compute.
    const bool a = x0 >= y0;
    const bool b = y0 >= z0;
    const bool c = x0 >= z0;
    const int32_t i1 = a && c, j1 = !a && b, k1 = !(b || c);
    const int32_t i2 = a || c, j2 = !a || b, k2 = !(b && c);

    const float x1 = x0 - static_cast<float>(i1) + kG3;
    const float y1 = y0 - static_cast<float>(j1) + kG3;
    const float z1 = z0 - static_cast<float>(k1) + kG3;
    const float x2 = x0 - static_cast<float>(i2) + kG3x2;
    const float y2 = y0 - static_cast<float>(j2) + kG3x2;
    const float z2 = z0 - static_cast<float>(k2) + kG3x2;
    const float x3 = x0 - 1.0f + kG3x3;
    const float y3 = y0 - 1.0f + kG3x3;
    const float z3 = z0 - 1.0f + kG3x3;

    const int32_t ii = i & 255, jj = j & 255, kk = k & 255;
    const float n0 = Corner(Hash(ii, jj, kk), x0, y0, z0);
    const float n1 = Corner(Hash(ii + i1, jj + j1, kk + k1), x1, y1, z1);
    const float n2 = Corner(Hash(ii + i2, jj + j2, kk + k2), x2, y2, z2);
    const float n3 = Corner(Hash(ii + 1, jj + 1, kk + 1), x3, y3, z3);
    return kScale * (n0 + n1 + n2 + n3);
}

std::atomic<bool> warnedUnavailable{false};

NoisePath Resolve(NoisePath path) {
    if (path == NoisePath::Auto) return BestNoisePath();
    if (NoisePathAvailable(path)) return path;
    const NoisePath best = BestNoisePath();
    if (!warnedUnavailable.exchange(true))
        engine::Log::Warning("Noise path {} is not available on this CPU; using {}",
                             NoisePathName(path), NoisePathName(best));
    return best;
}

} // namespace

// Built by the compiler, so it is ready before any static initialiser could ask for noise.
alignas(64) constinit const std::array<uint8_t, 65536> simplex::kPermPair = [] {
    std::array<uint8_t, 65536> table{};
    for (size_t j = 0; j < 256; ++j)
        for (size_t k = 0; k < 256; ++k) table[(j << 8) | k] = kPerm[j + kPerm[k]];
    return table;
}();

alignas(64) constinit const std::array<uint32_t, 65536> simplex::kPermQuad = [] {
    std::array<uint32_t, 65536> table{};
    const auto pair = [](size_t j, size_t k) -> uint32_t {
        return kPerm[(j & 255) + kPerm[k & 255]];
    };
    for (size_t j = 0; j < 256; ++j)
        for (size_t k = 0; k < 256; ++k)
            table[(j << 8) | k] =
                pair(j, k) | pair(j, k + 1) << 8 | pair(j + 1, k) << 16 | pair(j + 1, k + 1) << 24;
    return table;
}();

alignas(64) constinit const std::array<uint32_t, 32> simplex::kGradNibbles = [] {
    std::array<uint32_t, 32> table{};
    for (size_t i = 0; i < 256; ++i) table[i >> 3] |= uint32_t(kPerm[i] & 15u) << (4 * (i & 7));
    return table;
}();

#if defined(GAME_TERRAIN_X86_NOISE)
namespace {
// Decided once at start-up. Both paths give the same bits, so a call that comes before this is
// initialised (from another file's static initialiser) is merely slower.
const bool kPointAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
} // namespace
#endif

float N3(float x, float y, float z) {
#if defined(GAME_TERRAIN_X86_NOISE)
    return kPointAvx2 ? PointAvx2(x, y, z) : PointLanes<Sse2>(x, y, z);
#else
    return PortableN3(x, y, z);
#endif
}

float N3(float x, float y, float z, NoisePath path) {
    switch (Resolve(path)) {
#if defined(GAME_TERRAIN_X86_NOISE)
    case NoisePath::Avx512: // no scalar form of its own
    case NoisePath::Avx2:
        return PointAvx2(x, y, z);
    case NoisePath::Sse2:
        return PointLanes<Sse2>(x, y, z);
#endif
    default:
        return PortableN3(x, y, z);
    }
}

bool NoisePathAvailable(NoisePath path) {
    switch (path) {
    case NoisePath::Auto:
    case NoisePath::Portable:
        return true;
#if defined(GAME_TERRAIN_X86_NOISE)
    case NoisePath::Sse2:
        return true;
    case NoisePath::Avx2: {
        static const bool avx2 = __builtin_cpu_supports("avx2");
        return avx2;
    }
    case NoisePath::Avx512: {
        // Its scalar form is the AVX2 one, so it needs AVX2 as well (every AVX-512 CPU has it).
        static const bool avx512 = __builtin_cpu_supports("avx512f") &&
                                   __builtin_cpu_supports("avx512dq") &&
                                   __builtin_cpu_supports("avx2");
        return avx512;
    }
#else
    case NoisePath::Sse2:
    case NoisePath::Avx2:
    case NoisePath::Avx512:
        return false;
#endif
    }
    return false;
}

NoisePath BestNoisePath() {
    if (NoisePathAvailable(NoisePath::Avx512)) return NoisePath::Avx512;
    if (NoisePathAvailable(NoisePath::Avx2)) return NoisePath::Avx2;
    if (NoisePathAvailable(NoisePath::Sse2)) return NoisePath::Sse2;
    return NoisePath::Portable;
}

const char* NoisePathName(NoisePath path) {
    switch (path) {
    case NoisePath::Auto:
        return "auto";
    case NoisePath::Portable:
        return "portable";
    case NoisePath::Sse2:
        return "sse2";
    case NoisePath::Avx2:
        return "avx2";
    case NoisePath::Avx512:
        return "avx512";
    }
    return "unknown";
}

void N3Batch(const float* x, const float* y, const float* z, float* out, size_t n, NoisePath path) {
    if (n == 0) return;
    if (x == nullptr || y == nullptr || z == nullptr || out == nullptr) {
        engine::Log::Error("N3Batch: null array for {} values; nothing computed", n);
        return;
    }
    switch (Resolve(path)) {
#if defined(GAME_TERRAIN_X86_NOISE)
    case NoisePath::Avx512:
        BatchAvx512(x, y, z, out, n);
        return;
    case NoisePath::Avx2:
        BatchAvx2(x, y, z, out, n);
        return;
    case NoisePath::Sse2:
        BatchSse2(x, y, z, out, n);
        return;
#endif
    default:
        for (size_t i = 0; i < n; ++i) out[i] = PortableN3(x[i], y[i], z[i]);
        return;
    }
}

void N3Row(float x, float y, const float* z, float* out, size_t n, NoisePath path) {
    if (n == 0) return;
    if (z == nullptr || out == nullptr) {
        engine::Log::Error("N3Row: null array for {} values; nothing computed", n);
        return;
    }
    switch (Resolve(path)) {
#if defined(GAME_TERRAIN_X86_NOISE)
    case NoisePath::Avx512:
        RowAvx512(x, y, z, out, n);
        return;
    case NoisePath::Avx2:
        RowAvx2(x, y, z, out, n);
        return;
    case NoisePath::Sse2:
        RowSse2(x, y, z, out, n);
        return;
#endif
    default:
        for (size_t i = 0; i < n; ++i) out[i] = PortableN3(x, y, z[i]);
        return;
    }
}

} // namespace game
