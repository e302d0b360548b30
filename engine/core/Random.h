#pragma once
#include <cstdint>

namespace engine {

// The game's one seedable generator: xorshift128 (Marsaglia), 32-bit output.
// Draws are deterministic for a seed on every platform:
//   Range(int a, int b)     -> a .. b - 1 (returns a when b <= a)
//   Range(float a, float b) -> a .. b, both ends included
//   Value()                 -> 0 .. 1, both ends included
// A process-wide instance is reached through Random::Game(); tests may build their own.
class Random {
  public:
    explicit Random(int32_t seed = 0) { InitState(seed); }

    void InitState(int32_t seed);
    uint32_t NextUInt();
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();

    struct State {
        uint32_t x, y, z, w;
    };
    State GetState() const { return {x_, y_, z_, w_}; }
    void SetState(State s) { x_ = s.x, y_ = s.y, z_ = s.z, w_ = s.w; }

    // The process-wide generator. It starts from seed 0 until SeedGameFromEntropy is called.
    static Random& Game();
    // Seeds Game() from the system's entropy source, so that draws made before anything seeds it
    // on purpose (a new world's seed) differ from one start to the next. Returns the seed.
    static int32_t SeedGameFromEntropy();

  private:
    uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

} // namespace engine
