/*
 * Synthesises the short sounds from tones and filtered noise. Each maker allocates a silent
 * buffer, mixes its strikes into it and returns it; Clip then finishes the samples and wraps them
 * as a mono clip. As finishing scales the loudest sample to a set peak, the gains inside a maker
 * only balance its layers against each other. MakeGameSounds runs the makers with fixed seeds, so
 * the number and order of random draws are part of each sound.
 */
#include "game/assets/sounds/GameSounds.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/assets/sounds/SoundSynth.h"
#include "game/player/BlockSoundStems.h"

namespace game {
namespace {

using namespace synth;
using Samples = std::vector<float>;

// Block sounds peak a little below full scale; they are played at a fifth of full volume.
constexpr float kBlockPeak = 0.8f;

// A burst of short noise grains spread over `spread` seconds, like crumbs falling apart.
void Grains(Samples& s, Rng& rng, int count, float spread, float hz, float q, float decay,
            float gain) {
    for (int i = 0; i < count; ++i) {
        // Multiplying two random factors crowds the grains towards the start: the average offset
        // is a quarter of `spread`, not half.
        Strike g{.start = 0.004f + rng.Range(0.0f, spread) * rng.Uniform(),
                 .attack = 0.002f,
                 .decay = decay * rng.Range(0.7f, 1.3f),
                 .gain = gain * rng.Range(0.4f, 1.0f)};
        AddNoise(s, g, Biquad::BandPass(hz * rng.Range(0.75f, 1.3f), q), rng);
    }
}

Samples Stone(Rng& rng) {
    // One factor shifts every layer of this variant together, so a strike sounds higher or lower
    // as a whole.
    float v = rng.Range(0.85f, 1.15f);
    Samples s = Silence(0.32f);
    AddNoise(s, {.attack = 0.002f, .decay = 0.03f, .gain = 1.0f}, Biquad::BandPass(1300 * v, 1.1f),
             rng);
    AddTone(s, {.attack = 0.003f, .decay = 0.03f, .gain = 0.35f}, 170 * v, 120 * v);
    Grains(s, rng, 3, 0.05f, 2200 * v, 1.5f, 0.01f, 0.5f);
    return s;
}

Samples Wood(Rng& rng) {
    float v = rng.Range(0.88f, 1.12f);
    Samples s = Silence(0.45f);
    // Each row is frequency, decay and gain. Higher modes are quieter and die sooner, leaving the
    // 210 Hz one to ring last.
    const float modes[][3] = {{210, 0.05f, 1.0f}, {540, 0.035f, 0.5f}, {1180, 0.02f, 0.25f}};
    for (auto& m : modes)
        AddTone(s, {.attack = 0.002f, .decay = m[1], .gain = m[2]}, m[0] * v, m[0] * v * 0.97f);
    AddNoise(s, {.attack = 0.001f, .decay = 0.01f, .gain = 0.5f}, Biquad::BandPass(900 * v, 0.9f),
             rng);
    return s;
}

Samples Grass(Rng& rng) {
    Samples s = Silence(0.3f);
    // Below(4) adds 0 to 3, so a variant has 6 to 9 grains.
    Grains(s, rng, 6 + rng.Below(4), 0.12f, 3800, 0.8f, 0.012f, 1.0f);
    return s;
}

Samples Gravel(Rng& rng) {
    Samples s = Silence(0.34f);
    Grains(s, rng, 10 + rng.Below(5), 0.14f, 1900, 1.0f, 0.01f, 1.0f);
    AddNoise(s, {.attack = 0.003f, .decay = 0.03f, .gain = 0.6f}, Biquad::LowPass(350), rng);
    return s;
}

Samples Sand(Rng& rng) {
    Samples s = Silence(0.5f);
    AddNoise(s, {.attack = 0.02f, .decay = 0.045f, .gain = 1.0f},
             Biquad::LowPass(rng.Range(2000, 2800)), rng);
    AddNoise(s, {.start = rng.Range(0.03f, 0.06f), .attack = 0.02f, .decay = 0.035f, .gain = 0.6f},
             Biquad::LowPass(rng.Range(1500, 2200)), rng);
    return s;
}

Samples Glass(Rng& rng) {
    float v = rng.Range(0.9f, 1.1f);
    // A strike lasts its attack plus nine decays, so the longest partial ends at 0.002 + 9 * 0.11
    // = 0.992 s, inside the buffer. A much longer decay needs a longer buffer, or the tail is cut
    // off.
    Samples s = Silence(1.3f);
    const float partials[][3] = {
        {1850, 0.11f, 1.0f}, {2960, 0.085f, 0.7f}, {4420, 0.06f, 0.5f}, {6080, 0.045f, 0.35f}};
    for (auto& p : partials)
        AddTone(s, {.attack = 0.002f, .decay = p[1], .gain = p[2]}, p[0] * v, p[0] * v);
    // Shards after the break.
    for (int i = 0; i < 3; ++i) {
        float hz = rng.Range(2500, 5500);
        AddTone(s,
                {.start = rng.Range(0.02f, 0.09f), .attack = 0.001f, .decay = 0.05f, .gain = 0.3f},
                hz, hz);
    }
    AddNoise(s, {.attack = 0.003f, .decay = 0.015f, .gain = 0.6f}, Biquad::HighPass(4000), rng);
    return s;
}

Samples Cloth(Rng& rng) {
    Samples s = Silence(0.38f);
    AddNoise(s, {.attack = 0.012f, .decay = 0.035f, .gain = 1.0f},
             Biquad::LowPass(rng.Range(500, 750)), rng);
    AddNoise(s, {.start = rng.Range(0.03f, 0.05f), .attack = 0.01f, .decay = 0.025f, .gain = 0.5f},
             Biquad::LowPass(rng.Range(400, 600)), rng);
    return s;
}

Samples Landing(Rng& rng, bool big) {
    // Doubling the decays makes the big tone run 0.004 + 9 * 0.14 = 1.264 s, hence the 1.3 s
    // buffer.
    const float scale = big ? 2.0f : 1.0f;
    Samples s = Silence(big ? 1.3f : 0.7f);
    AddTone(s, {.attack = 0.004f, .decay = 0.07f * scale, .gain = 1.0f}, big ? 72.0f : 90.0f,
            big ? 38.0f : 55.0f);
    AddNoise(s, {.attack = 0.003f, .decay = 0.045f * scale, .gain = 0.9f},
             Biquad::LowPass(big ? 420 : 550), rng);
    Grains(s, rng, big ? 9 : 4, big ? 0.16f : 0.08f, 1400, 1.0f, 0.012f, big ? 0.35f : 0.25f);
    return s;
}

// A bell of a fundamental and two overtones.
void Bell(Samples& s, float start, float hz, float decay, float gain) {
    AddTone(s, {.start = start, .attack = 0.004f, .decay = decay, .gain = gain}, hz, hz);
    // The overtones fade in half and a quarter of the fundamental's time, so the bell starts
    // bright and ends close to a pure tone.
    AddTone(s, {.start = start, .attack = 0.004f, .decay = decay * 0.5f, .gain = gain * 0.3f},
            hz * 2, hz * 2);
    AddTone(s, {.start = start, .attack = 0.004f, .decay = decay * 0.25f, .gain = gain * 0.12f},
            hz * 3, hz * 3);
}

Samples Pick() {
    Samples s = Silence(1.2f);
    Bell(s, 0.0f, 1318.5f, 0.09f, 0.8f); // E6, then B6
    Bell(s, 0.07f, 1975.5f, 0.11f, 1.0f);
    return s;
}

Samples Hit(Rng& rng) {
    Samples s = Silence(0.6f);
    AddTone(s, {.attack = 0.003f, .decay = 0.05f, .gain = 1.0f}, 190, 110);
    AddNoise(s, {.attack = 0.002f, .decay = 0.025f, .gain = 0.8f}, Biquad::BandPass(950, 0.8f),
             rng);
    return s;
}

// Three falling notes with odd overtones, the last one held with a slow vibrato-free fade.
Samples Die() {
    Samples s = Silence(1.9f);
    // Each row is frequency, start and decay; the third note's decay of 0.16 s is what holds it
    // longer.
    const float notes[][3] = {
        {392.0f, 0.0f, 0.07f}, {329.6f, 0.17f, 0.07f}, {261.6f, 0.34f, 0.16f}};
    // Odd harmonics 1, 3, 5 and 7 at gains of 1/k approximate a square wave.
    for (auto& n : notes)
        for (int k = 1; k <= 7; k += 2)
            AddTone(s, {.start = n[1], .attack = 0.01f, .decay = n[2], .gain = 1.0f / k}, n[0] * k,
                    n[0] * k * 0.985f);
    return s;
}

std::shared_ptr<engine::AudioClip> Clip(std::string name, Samples s, float peak) {
    Finish(s, peak);
    return engine::AudioClip::FromSamples(std::move(name), std::move(s), 1, kRate);
}

} // namespace

GameSounds MakeGameSounds() {
    using Maker = Samples (*)(Rng&);
    const std::pair<const char*, Maker> stems[] = {
        {"stone", Stone},   {"grass", Grass}, {"wood", Wood},  {"sand", Sand},
        {"gravel", Gravel}, {"glass", Glass}, {"cloth", Cloth}};
    GameSounds out;
    // Runs on across stems, so a stem inserted earlier in the list, or a changed variant count,
    // gives new sounds to the stems after it.
    uint32_t seed = 1;
    for (const std::string& stem : SoundStemNames()) {
        Maker make = nullptr;
        for (auto& [name, m] : stems)
            if (stem == name) make = m;
        // A stem with no maker gets no clips and uses up no seeds.
        if (!make) continue;
        for (int variant = 1; variant <= 4; ++variant) {
            Rng rng(seed++);
            out.named.push_back(Clip(stem + std::to_string(variant), make(rng), kBlockPeak));
        }
    }
    // Both landings draw from the same generator, so the small one must be made first for the big
    // one to keep its sound.
    Rng landing(101);
    out.named.push_back(Clip("fallsmall", Landing(landing, false), kBlockPeak));
    out.named.push_back(Clip("fallbig", Landing(landing, true), kBlockPeak));
    Rng hit(202);
    out.effects.pick = Clip("Pick", Pick(), 0.7f);
    out.effects.hit = Clip("Hit", Hit(hit), 0.7f);
    out.effects.die = Clip("Die", Die(), 0.7f);
    return out;
}

const GameSounds& SharedGameSounds() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const GameSounds sounds = MakeGameSounds();
    return sounds;
}

} // namespace game
