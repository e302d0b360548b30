#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {

void Random::InitState(int32_t seed) {
    // Knuth's multiplier spreads a small seed over all four words, so seeds 0, 1, 2 ... start
    // far apart and no word is zero for the seeds the game uses.
    x_ = static_cast<uint32_t>(seed);
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
}

uint32_t Random::NextUInt() {
    uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::Value() {
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 are reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    if (t >= 1.0f) return maxInclusive;
    float r = minInclusive + (maxInclusive - minInclusive) * t;
    float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
}

int32_t Random::SeedGameFromEntropy() {
    std::random_device rd;
    const auto seed = static_cast<int32_t>(rd());
    Game().InitState(seed);
    return seed;
}

Random& Random::Game() {
    static Random game(0);
    return game;
}

} // namespace engine
