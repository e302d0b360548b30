#include "game/terrain/SimplexNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// ---- an independent transcription of the formula, written the way it is usually published ----

const int kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

int Perm(int i) {
    return kPermutation[i & 255];
}

// The published float floor: the (int) cast, one less where the cast rounded up.
int FloorOf(float v) {
    const int i = static_cast<int>(v);
    return static_cast<float>(i) <= v ? i : i - 1;
}
int FloorOf(double v) {
    return static_cast<int>(std::floor(v));
}

template <class T> T Grad(int hash, T x, T y, T z) {
    const int h = hash & 15;
    const T u = h < 8 ? x : y;
    const T v = h < 4 ? y : h == 12 || h == 14 ? x : z;
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

// T = float is the float formula operation by operation (no double anywhere); T = double is the
// same maths at higher precision, as a check that the float formula is the intended function.
template <class T> T TextbookN3(T xin, T yin, T zin) {
    const T F3 = T(1) / T(3), G3 = T(1) / T(6);
    const T s = (xin + yin + zin) * F3;
    const int i = FloorOf(xin + s);
    const int j = FloorOf(yin + s);
    const int k = FloorOf(zin + s);
    const T t = static_cast<T>(i + j + k) * G3;
    const T x0 = xin - (static_cast<T>(i) - t);
    const T y0 = yin - (static_cast<T>(j) - t);
    const T z0 = zin - (static_cast<T>(k) - t);
    int i1, j1, k1, i2, j2, k2;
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
    const T x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const T x2 = x0 - i2 + T(2) * G3, y2 = y0 - j2 + T(2) * G3, z2 = z0 - k2 + T(2) * G3;
    const T x3 = x0 - T(1) + T(3) * G3, y3 = y0 - T(1) + T(3) * G3, z3 = z0 - T(1) + T(3) * G3;
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    const auto corner = [](int hash, T x, T y, T z) {
        T t0 = T(0.6f) - x * x - y * y - z * z;
        if (t0 < 0) return T(0);
        t0 *= t0;
        return t0 * t0 * Grad(hash, x, y, z);
    };
    const T n0 = corner(Perm(ii + Perm(jj + Perm(kk))), x0, y0, z0);
    const T n1 = corner(Perm(ii + i1 + Perm(jj + j1 + Perm(kk + k1))), x1, y1, z1);
    const T n2 = corner(Perm(ii + i2 + Perm(jj + j2 + Perm(kk + k2))), x2, y2, z2);
    const T n3 = corner(Perm(ii + 1 + Perm(jj + 1 + Perm(kk + 1))), x3, y3, z3);
    return T(32) * (n0 + n1 + n2 + n3);
}

float TextbookN3f(float x, float y, float z) {
    return TextbookN3<float>(x, y, z);
}

uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

// Equal as the terrain sees them: bit for bit, except that +0 and -0 (a point where every
// corner contributes exactly nothing) compare equal.
::testing::AssertionResult SameValue(float got, float want) {
    if (Bits(got) == Bits(want) || (got == 0.0f && want == 0.0f))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " (0x" << std::hex << Bits(got) << ") vs "
                                         << want << " (0x" << Bits(want) << ")";
}

TEST(SimplexNoise, MatchesTheTextbookFormulaBitForBit) {
    std::vector<game::NoisePath> paths;
    for (auto p : {game::NoisePath::Portable, game::NoisePath::Sse2, game::NoisePath::Avx2,
                   game::NoisePath::Avx512})
        if (game::NoisePathAvailable(p)) paths.push_back(p);
    std::mt19937 rng(7);
    // Game-sized coordinates, small ones around the origin, and negatives.
    std::uniform_real_distribution<float> wide(-12000.0f, 12000.0f);
    std::uniform_real_distribution<float> near(-3.0f, 3.0f);
    for (int n = 0; n < 200000; ++n) {
        const bool small = n % 2 == 0;
        const float x = small ? near(rng) : wide(rng);
        const float y = small ? near(rng) : wide(rng);
        const float z = small ? near(rng) : wide(rng);
        const float want = TextbookN3f(x, y, z);
        ASSERT_TRUE(SameValue(game::N3(x, y, z), want)) << "at " << x << ", " << y << ", " << z;
        for (auto p : paths)
            ASSERT_TRUE(SameValue(game::N3(x, y, z, p), want))
                << game::NoisePathName(p) << " at " << x << ", " << y << ", " << z;
    }
}

TEST(SimplexNoise, MatchesTextbookOnLatticeAndHalfLatticeGrids) {
    // Exact multiples of 1/2, 1/3 and 1/6 put points on cell faces, simplex faces and vertices,
    // where the floor and the simplex choice are decided by ties.
    for (const float step : {0.5f, 1.0f / 3.0f, 1.0f / 6.0f, 0.25f, 1.0f})
        for (int a = -13; a <= 13; ++a)
            for (int b = -13; b <= 13; ++b)
                for (int c = -13; c <= 13; c += 2) {
                    const float x = a * step, y = b * step, z = c * step;
                    ASSERT_TRUE(SameValue(game::N3(x, y, z), TextbookN3f(x, y, z)))
                        << "at " << x << ", " << y << ", " << z;
                }
}

TEST(SimplexNoise, AgreesWithDoublePrecisionAwayFromSimplexBoundaries) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> d(-20.0f, 20.0f);
    int close = 0;
    const int samples = 50000;
    for (int n = 0; n < samples; ++n) {
        const float x = d(rng), y = d(rng), z = d(rng);
        const double want = TextbookN3<double>(x, y, z);
        const float got = game::N3(x, y, z);
        EXPECT_LT(std::abs(got - want), 0.05) << "at " << x << ", " << y << ", " << z;
        close += std::abs(got - want) < 1e-4;
    }
    // Points within float rounding of a simplex boundary may pick the neighbouring simplex.
    EXPECT_GT(close, samples * 999 / 1000);
}

TEST(SimplexNoise, HandComputedValuesNearVertices) {
    // Within ~0.1 of a vertex only that vertex reaches the point, so the noise is
    // 32 (0.6 - |d|^2)^4 (g . d) with that vertex's gradient g.
    // Vertex (0, 0, 0): hash perm[perm[perm[0]]] = 36, low bits 4: g . d = dx + dz.
    {
        const double dx = 0.05, dy = 0.02, dz = 0.03;
        const double want = 32 * std::pow(0.6 - (dx * dx + dy * dy + dz * dz), 4) * (dx + dz);
        EXPECT_NEAR(game::N3(0.05f, 0.02f, 0.03f), want, 1e-6);
    }
    // Skewed vertex (-1, -1, -1), unskewed (-0.5, -0.5, -0.5): hash perm[255 + perm[255 +
    // perm[255]]] = 215, low bits 7: g . d = -dx - dz. Needs floor(-0.95) = -1, not 0.
    {
        const double dx = 0.03, dy = 0.01, dz = 0.02;
        const double want = 32 * std::pow(0.6 - (dx * dx + dy * dy + dz * dz), 4) * (-dx - dz);
        EXPECT_NEAR(game::N3(-0.47f, -0.49f, -0.48f), want, 1e-6);
    }
}

TEST(SimplexNoise, VanishesOnLatticeVertices) {
    // Skewed vertex (i, j, k) sits at (i, j, k) - (i + j + k) / 6; the gradient there is dotted
    // with a zero offset and every other corner is out of reach.
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            for (int k = -3; k <= 3; ++k) {
                const double t = (i + j + k) / 6.0;
                EXPECT_NEAR(game::N3(float(i - t), float(j - t), float(k - t)), 0.0, 2e-6)
                    << i << ", " << j << ", " << k;
            }
    EXPECT_EQ(game::N3(0.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(game::N3(0.5f, 0.5f, 0.5f), 0.0f);
    EXPECT_EQ(game::N3(-0.5f, -0.5f, -0.5f), 0.0f);
}

TEST(SimplexNoise, StaysWithinUnitRangeAndUsesIt) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-2000.0f, 2000.0f);
    float lo = 1.0f, hi = -1.0f;
    double sum = 0.0;
    const int samples = 400000;
    for (int n = 0; n < samples; ++n) {
        const float v = game::N3(d(rng), d(rng), d(rng));
        ASSERT_LE(std::abs(v), 1.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
        sum += v;
    }
    // The ore and cave thresholds (0.8 .. 0.955) must be reachable.
    EXPECT_GT(hi, 0.955f);
    EXPECT_LT(lo, -0.955f);
    EXPECT_NEAR(sum / samples, 0.0, 0.01);
}

TEST(SimplexNoise, NonFiniteInputsGiveZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float bad : {inf, -inf, nan}) {
        EXPECT_EQ(game::N3(bad, 1.5f, 2.5f), 0.0f);
        EXPECT_EQ(game::N3(1.5f, bad, 2.5f), 0.0f);
        EXPECT_EQ(game::N3(1.5f, 2.5f, bad), 0.0f);
    }
}

TEST(SimplexNoise, RepeatsEvery256CellsIncludingIntoNegativeCells) {
    // The hash wraps at 256: moving a point by -256 on every axis moves its skewed cell by -512
    // on every axis, the same cell modulo 256, so only float rounding may differ. A hash that
    // mishandled negative cells (a % instead of a mask, say) would break this.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(0.0f, 8.0f);
    for (int n = 0; n < 2000; ++n) {
        const float x = d(rng), y = d(rng), z = d(rng);
        EXPECT_NEAR(game::N3(x, y, z), game::N3(x - 256.0f, y - 256.0f, z - 256.0f), 1e-3)
            << x << ", " << y << ", " << z;
    }
}

} // namespace
