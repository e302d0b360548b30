/*
 * Draws many samples from the generator and the Perlin noise and checks their bounds, the values
 * they reach and how they repeat. Each generator starts from a fixed seed, so a failure comes back
 * the same on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/PerlinNoise.h"
#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, IntegerRangeExcludesItsTop) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    // With 10 000 draws over ten values a missing one would not be chance, so 0 and 9 are both
    // shown to be reachable.
    EXPECT_EQ(seen.size(), 10u);
    // An empty or reversed range gives back its first argument: 5 to 2 yields 5.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(4, 5), 4);
    // The whole int range does not overflow.
    int w = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(w, INT32_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random r(1);
    // Drive the generator to draws whose 23 low bits are all zero or all one.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 40000000 && !(sawLow && sawHigh); ++i) {
        // The state is saved before the draw because NextUInt moves the generator on; putting it
        // back lets Range consume the very draw just looked at.
        auto state = r.GetState();
        uint32_t raw = r.NextUInt() & 0x7FFFFF;
        if (raw == 0 || raw == 0x7FFFFF) {
            r.SetState(state);
            float v = r.Range(2.0f, 3.0f);
            if (raw == 0) {
                EXPECT_EQ(v, 2.0f);
                sawLow = true;
            } else {
                EXPECT_EQ(v, 3.0f);
                sawHigh = true;
            }
        }
    }
    EXPECT_TRUE(sawLow && sawHigh);
    for (int i = 0; i < 1000; ++i) {
        float v = r.Range(-1.5f, 4.0f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 4.0f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(99999), b(99999), c(0);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.InitState(7);
    b.InitState(7);
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(PerlinNoiseTest, RangeAndLattice) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        // The grid has 200 columns by 100 rows, with x from -13 to about 14.26 and y from -7 to
        // about 21.81, so both signs are sampled.
        float x = (i % 200) * 0.137f - 13.0f, y = (i / 200) * 0.291f - 7.0f;
        float v = engine::PerlinNoise(x, y);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GT(lo, -0.05f);
    EXPECT_LT(hi, 1.05f);
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    // Whole-number points give the same value everywhere, negative ones too.
    for (int x : {-300, -1, 0, 1, 7, 1333})
        EXPECT_FLOAT_EQ(engine::PerlinNoise(float(x), float(x * 3)), 0.5f);
    EXPECT_EQ(engine::PerlinNoise(0.3f, 0.7f), engine::PerlinNoise(0.3f, 0.7f));
    // A NaN coordinate gives the middle value instead of spreading NaN into the caller's sums.
    EXPECT_FLOAT_EQ(engine::PerlinNoise(NAN, 1.0f), 0.5f);
}
