/*
 * Checks that the ways of computing the 3D noise, one point at a time, in batches or along a row,
 * give the same result bit for bit on each path the machine can run. One shared set of awkward and
 * random points feeds the parameterised tests, and plain `N3` without a path serves as the
 * reference, so paths that match it also match one another. Further tests cover short lengths,
 * output over an input, writes past the end, the choice of path and null arrays.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/terrain/SimplexNoise.h"

namespace {

using game::NoisePath;

// Comparing bits rather than floats lets a NaN equal the same NaN and keeps 0.0 apart from -0.0,
// neither of which `==` on floats does.
uint32_t Bits(float v) {
    return std::bit_cast<uint32_t>(v);
}

// Inputs that stress every decision the vector lanes make differently from scalar code: floor of
// negatives and of exact integers, ties in the simplex choice, huge and non-finite values,
// signed zeros and subnormals, plus plain random points.
std::vector<float> HardValues() {
    const float inf = std::numeric_limits<float>::infinity();
    // Several entries sit at limits of the format: 8388607.5 is the largest float with a
    // fractional part, 2147483520 is the last float below 2^31, and -2147483904 is the first below
    // the 32-bit integer range.
    std::vector<float> v = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.5f,
                            -0.5f,
                            1.0f / 3.0f,
                            -1.0f / 3.0f,
                            1.0f / 6.0f,
                            -1.0f / 6.0f,
                            2.0f / 3.0f,
                            -2.0f / 3.0f,
                            255.0f,
                            256.0f,
                            -256.0f,
                            -257.0f,
                            1e-40f,
                            -1e-40f,
                            std::numeric_limits<float>::min(),
                            std::nextafter(1.0f, 0.0f),
                            std::nextafter(-1.0f, 0.0f),
                            std::nextafter(-1.0f, -2.0f),
                            8388607.5f,
                            8388608.0f,
                            -8388609.0f,
                            16777217.0f,
                            2147483520.0f,
                            2147483648.0f,
                            -2147483648.0f,
                            -2147483904.0f,
                            4e9f,
                            -4e9f,
                            1e30f,
                            -1e30f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            inf,
                            -inf,
                            std::numeric_limits<float>::quiet_NaN()};
    // Twelfths from -40/12 to 40/12 land on whole numbers, halves, thirds and sixths: i = 12 gives
    // 1, i = 4 gives 1/3. The list comes to 120 values.
    for (int i = -40; i <= 40; ++i) v.push_back(static_cast<float>(i) / 12.0f);
    return v;
}

struct Inputs {
    std::vector<float> x, y, z;
};

Inputs MakeInputs() {
    Inputs in;
    const std::vector<float> hard = HardValues();
    // Every hard value on every axis, paired with a few others, in all positions of a lane block.
    for (size_t a = 0; a < hard.size(); ++a)
        for (size_t b = 0; b < hard.size(); b += 3) {
            // With a = 10 and b = 3 the two points take the values at indices (10, 3, 13) and (3,
            // 73, 10). The loops add 120 * 40 * 2 = 9600 points ahead of the random ones.
            in.x.push_back(hard[a]), in.y.push_back(hard[b]),
                in.z.push_back(hard[(a + b) % hard.size()]);
            in.x.push_back(hard[b]), in.y.push_back(hard[(a * 7 + b) % hard.size()]),
                in.z.push_back(hard[a]);
        }
    // The fixed seed repeats the same points on every run with the same standard library, so a
    // failing index can be looked up again.
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> game(-20000.0f, 20000.0f);
    std::uniform_real_distribution<float> small(-4.0f, 4.0f);
    std::uniform_int_distribution<uint32_t> anyBits;
    for (int n = 0; n < 60000; ++n) {
        // The choice hangs on n, not on the call, so all three coordinates of a point come from
        // the same range.
        auto pick = [&]() -> float {
            switch (n % 3) {
            case 0:
                return game(rng);
            case 1:
                return small(rng);
            default:
                return std::bit_cast<float>(anyBits(rng)); // any float at all
            }
        };
        in.x.push_back(pick()), in.y.push_back(pick()), in.z.push_back(pick());
    }
    return in;
}

const Inputs& SharedInputs() {
    // Built once on first use and then shared, since the set holds 69600 points and each test
    // reads it for each path.
    static const Inputs in = MakeInputs();
    return in;
}

// A path the machine can't run is left out here, so no test is created for it.
std::vector<NoisePath> AvailablePaths() {
    std::vector<NoisePath> paths;
    for (NoisePath p : {NoisePath::Portable, NoisePath::Sse2, NoisePath::Avx2, NoisePath::Avx512,
                        NoisePath::Auto})
        if (game::NoisePathAvailable(p)) paths.push_back(p);
    return paths;
}

class NoisePathTest : public ::testing::TestWithParam<NoisePath> {};

TEST_P(NoisePathTest, PinnedScalarIsBitIdenticalToScalar) {
    // N3 itself runs the best path, so the others are only checked through the pinned form.
    const Inputs& in = SharedInputs();
    for (size_t i = 0; i < in.x.size(); ++i) {
        const float got = game::N3(in.x[i], in.y[i], in.z[i], GetParam());
        const float want = game::N3(in.x[i], in.y[i], in.z[i]);
        ASSERT_EQ(Bits(got), Bits(want))
            << "point " << i << " (" << in.x[i] << ", " << in.y[i] << ", " << in.z[i] << ")";
    }
}

TEST_P(NoisePathTest, BatchIsBitIdenticalToScalar) {
    const Inputs& in = SharedInputs();
    // The -7 fill means an element the batch leaves unwritten is compared as -7 instead of a
    // plausible zero.
    std::vector<float> out(in.x.size(), -7.0f);
    game::N3Batch(in.x.data(), in.y.data(), in.z.data(), out.data(), out.size(), GetParam());
    for (size_t i = 0; i < out.size(); ++i) {
        const float want = game::N3(in.x[i], in.y[i], in.z[i]);
        ASSERT_EQ(Bits(out[i]), Bits(want)) << "point " << i << " (" << in.x[i] << ", " << in.y[i]
                                            << ", " << in.z[i] << "): " << out[i] << " vs " << want;
    }
}

TEST_P(NoisePathTest, RowIsBitIdenticalToScalar) {
    const Inputs& in = SharedInputs();
    const std::vector<float> hard = HardValues();
    std::vector<float> out(in.z.size());
    // Fixed x and y per row, from the hard values and the random ones.
    for (size_t r = 0; r < 60; ++r) {
        const float x = r < hard.size() ? hard[r] : in.x[r * 131];
        const float y = in.y[r * 17 + 5];
        const size_t n = 1000 + r; // ragged lengths exercise the tail
        game::N3Row(x, y, in.z.data(), out.data(), n, GetParam());
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(Bits(out[i]), Bits(game::N3(x, y, in.z[i])))
                << "row " << r << " at " << i << " (" << x << ", " << y << ", " << in.z[i] << ")";
    }
}

TEST_P(NoisePathTest, EveryTailLengthAndInPlaceOutput) {
    const Inputs& in = SharedInputs();
    // Lengths 0 to 37 cover the empty call, tails with no full block before them, and tails after
    // one or two blocks of 16 floats.
    for (size_t n = 0; n <= 37; ++n) {
        // The odd stride gives each length other points and shifts where the x and y arrays start
        // in memory.
        const size_t start = 3000 + n * 41;
        std::vector<float> z(in.z.begin() + start, in.z.begin() + start + n);
        std::vector<float> want(n);
        // The expected values must be taken before the batch call, which overwrites z.
        for (size_t i = 0; i < n; ++i) want[i] = game::N3(in.x[start + i], in.y[start + i], z[i]);
        // out aliases z: each lane block is read before it is written.
        game::N3Batch(in.x.data() + start, in.y.data() + start, z.data(), z.data(), n, GetParam());
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(Bits(z[i]), Bits(want[i])) << "n " << n << " i " << i;
    }
}

TEST_P(NoisePathTest, WritesNothingBeyondTheCount) {
    const Inputs& in = SharedInputs();
    // Each length is one more than a multiple of four, so a single element is left after blocks of
    // four.
    for (size_t n : {1u, 5u, 9u, 17u}) {
        // Sixteen guard elements are enough to catch a full 16-float store that begins at the last
        // valid element: for n = 17 it would cover 16 to 31 of 33.
        std::vector<float> out(n + 16, 42.0f);
        game::N3Row(1.25f, -3.5f, in.z.data(), out.data(), n, GetParam());
        for (size_t i = n; i < out.size(); ++i) ASSERT_EQ(out[i], 42.0f) << "n " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, NoisePathTest, ::testing::ValuesIn(AvailablePaths()),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, so the path names have to be too.
                             return std::string(game::NoisePathName(info.param));
                         });

TEST(NoisePaths, AutoIsTheBestAvailable) {
    EXPECT_TRUE(game::NoisePathAvailable(game::BestNoisePath()));
    // The best path must be a concrete one, as Auto only stands for a choice still to be made.
    EXPECT_NE(game::BestNoisePath(), NoisePath::Auto);
    EXPECT_TRUE(game::NoisePathAvailable(NoisePath::Portable));
}

TEST(NoisePaths, NullArraysAreLoggedAndSkipped) {
    int errors = 0;
    // The listener holds `errors` by reference, so it has to be removed before this test returns.
    const int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) {
        errors += level == engine::LogLevel::Error;
    });
    float out[4] = {5, 5, 5, 5};
    const float z[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    game::N3Batch(nullptr, z, z, out, 4);
    game::N3Row(0.0f, 0.0f, nullptr, out, 4);
    game::N3Row(0.0f, 0.0f, z, nullptr, 4);
    game::N3Row(0.0f, 0.0f, nullptr, nullptr, 0); // nothing to do, nothing to report
    engine::Log::RemoveListener(id);
    // One error for each of the three calls with a null array and a count of 4; the call with a
    // count of 0 adds none.
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(out[0], 5.0f);
}

} // namespace
