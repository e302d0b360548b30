#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomEntropyTest, EachSeedingFromEntropyStartsTheGameGeneratorElsewhere) {
    std::set<int32_t> seeds;
    std::set<int32_t> firstDraws;
    for (int i = 0; i < 8; ++i) {
        const int32_t seed = Random::SeedGameFromEntropy();
        seeds.insert(seed);
        firstDraws.insert(Random::Game().Range(0, 100000));
        // The state is the one the returned seed gives, so a run can be told how to repeat.
        Random again(seed);
        Random::Game().InitState(seed);
        EXPECT_EQ(Random::Game().NextUInt(), again.NextUInt());
    }
    // Eight equal 32-bit seeds, or eight equal draws out of 100 000, would not be chance.
    EXPECT_GT(seeds.size(), 1u);
    EXPECT_GT(firstDraws.size(), 1u);
    Random::Game().InitState(0);
}
