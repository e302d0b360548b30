/*
 * Mixes enveloped tones and noise into a mono buffer. A sound begins as Silence, AddTone and
 * AddNoise add strikes to it in any number, and Finish comes last, since it filters, fades and
 * rescales the whole buffer. Rng supplies the noise and a Biquad shapes it; both carry state from
 * one call to the next, so a strike's samples must be made in order.
 */
#include "game/assets/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::synth {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Rises as a half cosine: no corner at the start of a strike.
float Swell(float t, float attack) {
    // Also covers an attack of 0, which would otherwise divide by zero.
    if (t >= attack) return 1.0f;
    return 0.5f - 0.5f * std::cos(kPi * t / attack);
}

struct Coefficients {
    float w, cosw, alpha;
};
Coefficients Prewarp(float hz, float q) {
    // The upper limit of 0.45 * 44100 = 19845 Hz stays below half the sample rate, where the
    // filter formulas stop working.
    float w = 2.0f * kPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate;
    return {w, std::cos(w), std::sin(w) / (2.0f * q)};
}

} // namespace

Rng::Rng(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) * 0xD1B54A32D192ED03ull)) {
    Next();
}

uint32_t Rng::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Rng::Uniform() {
    return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
}

float Rng::Range(float a, float b) {
    return a + (b - a) * Uniform();
}

int Rng::Below(int n) {
    // For n of 1 or less no number is drawn, so the generator does not advance.
    return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n));
}

Biquad Biquad::LowPass(float hz, float q) {
    auto [w, c, a] = Prewarp(hz, q);
    Biquad f;
    float a0 = 1.0f + a;
    f.b0_ = (1.0f - c) * 0.5f / a0;
    f.b1_ = (1.0f - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - a) / a0;
    return f;
}

Biquad Biquad::HighPass(float hz, float q) {
    auto [w, c, a] = Prewarp(hz, q);
    Biquad f;
    float a0 = 1.0f + a;
    f.b0_ = (1.0f + c) * 0.5f / a0;
    f.b1_ = -(1.0f + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - a) / a0;
    return f;
}

Biquad Biquad::BandPass(float hz, float q) {
    auto [w, c, a] = Prewarp(hz, q);
    Biquad f;
    float a0 = 1.0f + a;
    f.b0_ = a / a0;
    f.b1_ = 0.0f;
    f.b2_ = -a / a0;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - a) / a0;
    return f;
}

float Biquad::Process(float x) {
    float y = b0_ * x + z1_;
    // z1_ takes in the previous z2_, so it must be updated first.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(std::max(0.0f, seconds) * kRate), 0.0f);
}

// The filter is passed by value, so each burst starts from the state the caller gave and leaves
// the caller's copy unchanged.
void AddNoise(std::vector<float>& out, const Strike& s, Biquad filter, Rng& rng) {
    const size_t first = static_cast<size_t>(std::max(0.0f, s.start) * kRate);
    const size_t last = std::min(out.size(), static_cast<size_t>(s.end() * kRate));
    // The per-sample factor that brings the level to 1/e after `decay` seconds.
    const float fall = std::exp(-1.0f / (s.decay * kRate));
    float level = 1.0f;
    for (size_t i = first; i < last; ++i) {
        float t = static_cast<float>(i - first) / kRate;
        float v = filter.Process(rng.Noise());
        out[i] += v * s.gain * Swell(t, s.attack) * level;
        // The fall waits for the attack to end, so the swell can reach full gain.
        if (t >= s.attack) level *= fall;
    }
}

void AddTone(std::vector<float>& out, const Strike& s, float hz, float toHz) {
    const size_t first = static_cast<size_t>(std::max(0.0f, s.start) * kRate);
    const size_t last = std::min(out.size(), static_cast<size_t>(s.end() * kRate));
    const float span = std::max(1.0f, static_cast<float>(last - first));
    // The per-sample ratio: multiplied in over the whole strike, it carries `step` from `hz` to
    // `toHz`. The logarithm needs a positive ratio, hence the floor of 1 Hz.
    const double glide = std::exp(std::log(std::max(toHz, 1.0f) / std::max(hz, 1.0f)) / span);
    const float fall = std::exp(-1.0f / (s.decay * kRate));
    double step = 2.0 * std::numbers::pi * hz / kRate;
    double phase = 0.0;
    float level = 1.0f;
    for (size_t i = first; i < last; ++i) {
        float t = static_cast<float>(i - first) / kRate;
        out[i] += std::sin(static_cast<float>(phase)) * s.gain * Swell(t, s.attack) * level;
        phase += step;
        // Keeps the phase small, as a float sine loses precision on large angles.
        if (phase > 2.0 * std::numbers::pi) phase -= 2.0 * std::numbers::pi;
        step *= glide;
        if (t >= s.attack) level *= fall;
    }
}

void Finish(std::vector<float>& s, float peak) {
    if (s.empty()) return;
    // A one-pole high-pass at about 20 Hz takes out any offset the filters left.
    const float r = 1.0f - 2.0f * kPi * 20.0f / kRate;
    float prevIn = 0.0f, prevOut = 0.0f;
    for (float& v : s) {
        float y = v - prevIn + r * prevOut;
        prevIn = v;
        prevOut = y;
        v = y;
    }
    // A quarter of the length is the cap, so the two fades cannot overlap in a very short clip.
    const size_t fadeIn = std::min(s.size() / 4, size_t(kRate / 1000)); // 1 ms
    const size_t fadeOut = std::min(s.size() / 4, size_t(kRate / 100)); // 10 ms
    for (size_t i = 0; i < fadeIn; ++i) s[i] *= Swell(float(i), float(fadeIn));
    for (size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= Swell(float(i), float(fadeOut));
    // Measured after the filter and fades, which both change the peak; a silent buffer is left as
    // it is.
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::abs(v));
    if (loudest > 0.0f)
        for (float& v : s) v *= peak / loudest;
}

} // namespace game::synth
