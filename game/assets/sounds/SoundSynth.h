#pragma once
#include <cstdint>
#include <vector>

// Small building blocks for the game's procedural sounds: a seeded generator, filters and
// enveloped partials and noise, all written into a mono sample buffer.
namespace game::synth {

inline constexpr int kRate = 44100;

// A small seeded generator of its own, so making sounds never moves the game's random draws.
class Rng {
  public:
    explicit Rng(uint32_t seed);
    uint32_t Next();
    float Uniform();               // 0 to 1
    float Range(float a, float b); // a to b
    int Below(int n);              // 0 to n - 1
    float Noise() { return Uniform() * 2.0f - 1.0f; }

  private:
    uint64_t state_;
};

// Second-order filter section (the audio-cookbook forms).
class Biquad {
  public:
    static Biquad LowPass(float hz, float q = 0.7071f);
    static Biquad HighPass(float hz, float q = 0.7071f);
    static Biquad BandPass(float hz, float q);
    float Process(float x);

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// A swell of `attack` seconds, then an exponential fall with time constant `decay`.
struct Strike {
    float start = 0.0f;
    float attack = 0.003f;
    float decay = 0.05f;
    float gain = 1.0f;
    float end() const { return start + attack + 9.0f * decay; }
};

// A buffer long enough for `seconds`.
std::vector<float> Silence(float seconds);

// Filtered white noise shaped by the strike.
void AddNoise(std::vector<float>& out, const Strike& s, Biquad filter, Rng& rng);

// A sine whose frequency glides exponentially from `hz` to `toHz` over the strike.
void AddTone(std::vector<float>& out, const Strike& s, float hz, float toHz);

// The last step for every clip: removes any offset, fades the very first and last milliseconds
// and scales the loudest sample to `peak`.
void Finish(std::vector<float>& s, float peak);

} // namespace game::synth
