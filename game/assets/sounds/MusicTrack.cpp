/*
 * Plans a whole piece of music as a list of notes and turns any stretch of it into samples on
 * request. Compose draws the key, tempo, sections and motifs from one generator, adds notes
 * through AddNote, then sorts them and works out the length. Render finds the notes that overlap a
 * block and RenderNote adds each one in from its absolute time. Rendering changes no members, so
 * blocks can be asked for in any order once the constructor has run.
 */
#include "game/assets/sounds/MusicTrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "game/assets/sounds/SoundSynth.h"

namespace game {
namespace {

// Used as indices into kTimbres, whose rows must keep this order.
enum Voice { kPad, kBass, kMelody, kArp };

// Each partial sounds at `ratio` times the note's frequency. Only the first `partials` entries are
// read; the zeros after them are padding.
struct Timbre {
    float attack;
    int partials;
    std::array<float, 4> ratio, amp, decay; // decay: time constant in seconds, 0 = held
};

constexpr Timbre kTimbres[] = {
    {1.2f, 3, {1, 2, 3, 0}, {1.0f, 0.3f, 0.1f, 0}, {0, 0, 0, 0}},                     // soft pad
    {0.02f, 2, {1, 2, 0, 0}, {1.0f, 0.25f, 0, 0}, {1.5f, 0.8f, 0, 0}},                // round bass
    {0.008f, 4, {1, 2, 3, 4}, {1.0f, 0.35f, 0.12f, 0.05f}, {1.6f, 0.6f, 0.3f, 0.2f}}, // bell
    {0.005f, 3, {1, 2, 3, 0}, {1.0f, 0.3f, 0.1f, 0}, {0.45f, 0.2f, 0.1f, 0}},         // pluck
};

constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};
// Chord progressions as scale degrees, one chord a bar.
constexpr int kProgressions[][4] = {{0, 4, 5, 3}, {0, 5, 3, 4}, {5, 3, 0, 4}, {3, 0, 4, 5},
                                    {0, 2, 3, 0}, {0, 3, 5, 4}, {5, 4, 3, 4}, {3, 4, 0, 0}};
constexpr int kProgressionCount = sizeof(kProgressions) / sizeof(kProgressions[0]);

// Compose draws the middle sections as 1 + Below(3), so kCalm, kFlowing and kBreath must keep the
// values 1 to 3.
enum Section { kIntro, kCalm, kFlowing, kBreath, kOutro };

// Scale step of a degree, counting on past the octave.
int Degree(int d) {
    // Degree 8 gives kMajor[1] + 12 = 14. `d` must not be negative, or the index could be too.
    return kMajor[d % 7] + 12 * (d / 7);
}

// Smooth 0 to 1 over x in 0 to 1: envelopes without corners.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

struct Motif {
    struct Step {
        int slot, length, pitch; // eighths from the motif's start; pitch: pentatonic index
    };
    std::vector<Step> steps;
};

// A random walk over pentatonic indices that fills two bars, 16 eighths, with notes and rests.
Motif MakeMotif(synth::Rng& rng) {
    static constexpr int kLengths[] = {1, 2, 2, 2, 3, 4};
    static constexpr int kMoves[] = {-2, -1, -1, 0, 1, 1, 2};
    Motif m;
    int pitch = 2 + rng.Below(4);
    int repeats = 0;
    for (int slot = 0; slot < 16;) {
        int length = std::min(kLengths[rng.Below(6)], 16 - slot);
        // Slot 0 is never a rest, so a motif has at least one note.
        if (slot > 0 && rng.Uniform() < 0.22f) { // a rest
            slot += length;
            continue;
        }
        int move = kMoves[rng.Below(7)];
        // Drawn back towards the middle of the range, and never the same note three times.
        if (pitch >= 7 && move > 0) move = -move;
        if (pitch <= 1 && move < 0) move = -move;
        if (move == 0 && ++repeats >= 2) move = rng.Below(2) ? 1 : -1;
        if (move != 0) repeats = 0;
        // The forced step above skips the turn-back checks, so the clamp is what keeps the index
        // in 0 to 8.
        pitch = std::clamp(pitch + move, 0, 8);
        m.steps.push_back({slot, length, pitch});
        slot += length;
    }
    return m;
}

// The same rhythm; the second half wanders off, or comes home to the key note when `cadence`.
Motif Vary(const Motif& m, synth::Rng& rng, bool cadence) {
    Motif v = m;
    for (size_t i = v.steps.size() / 2; i < v.steps.size(); ++i)
        v.steps[i].pitch = std::clamp(v.steps[i].pitch + rng.Below(3) - 1, 0, 8);
    // Pitch 5 is kPentatonic[0] plus an octave, the key note.
    if (cadence && !v.steps.empty()) v.steps.back().pitch = 5;
    return v;
}

} // namespace

MusicTrack::MusicTrack(uint32_t seed) {
    Compose(seed);
}

void MusicTrack::AddNote(double start, double hold, double release, int midi, float gain, float pan,
                         int voice) {
    Note n;
    n.start = start;
    n.hold = hold;
    n.release = release;
    // Equal temperament around MIDI note 69 at 440 Hz: note 57 gives 440 * 2^-1 = 220 Hz.
    n.hz = 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f);
    n.gain = gain;
    n.pan = pan;
    n.voice = voice;
    notes_.push_back(n);
}

void MusicTrack::Compose(uint32_t seed) {
    synth::Rng rng(seed);
    static constexpr int kRoots[] = {48, 50, 53, 55}; // C, D, F or G
    const int root = kRoots[rng.Below(4)];
    const double beat = 60.0 / (62 + rng.Below(9));
    bar_ = 4 * beat;
    const double eighth = beat / 2;

    // Enough sections of eight bars for well over three minutes.
    const int sections = std::max(7, static_cast<int>(std::ceil(200.0 / (8 * bar_))));
    int progression = rng.Below(kProgressionCount);
    Section last = kIntro;
    double t = 0.0;
    for (int sec = 0; sec < sections; ++sec) {
        Section kind = sec == 0              ? kIntro
                       : sec == sections - 1 ? kOutro
                                             : static_cast<Section>(1 + rng.Below(3));
        // A breath has no melody, so two in a row would leave 16 bars without one.
        if (kind == kBreath && last == kBreath) kind = kCalm;
        last = kind;
        // The step is 1 to 7 modulo 8, so a section never repeats the progression before it.
        if (sec > 0)
            progression = (progression + 1 + rng.Below(kProgressionCount - 1)) % kProgressionCount;
        // Drawn for the intro and breath too, though they play no melody; skipping it there would
        // shift every later draw and change the piece.
        const Motif motif = MakeMotif(rng);
        const Motif phrases[] = {motif, Vary(motif, rng, false), motif, Vary(motif, rng, true)};

        for (int b = 0; b < 8; ++b) {
            const double barStart = t + b * bar_;
            const int degree = kProgressions[progression][b % 4];
            // The chord tones, kept within one octave above the key note.
            for (int k = 0; k < 3; ++k) {
                // Every second degree stacks thirds into a chord, and % 12 folds them into one
                // octave: degree 4 gives 7, 11 and 14, the last folded to 2.
                int tone = (Degree(degree + 2 * k)) % 12;
                int midi = root + 12 + tone;
                for (float detune : {-0.35f, 0.35f})
                    AddNote(barStart, bar_, 1.8, midi, 0.045f, detune, kPad);
                // back() is the right copy only because 0.35 comes last in the list above.
                notes_.back().hz *= 1.0015f; // the right copy a shade sharp: a slow shimmer
            }
            const int bassNote = root - 12 + Degree(degree) % 12;
            if (kind != kIntro || b >= 4)
                AddNote(barStart, 2 * beat, 0.6, bassNote, 0.16f, 0.0f, kBass);
            if (kind == kFlowing)
                AddNote(barStart + 2.5 * beat, beat, 0.6, bassNote + 7, 0.1f, 0.0f, kBass);

            if (kind == kFlowing || kind == kBreath) {
                static constexpr int kArpOrder[] = {0, 1, 2, 3, 2, 1, 2, 1};
                for (int e = 0; e < 8; ++e) {
                    int i = kArpOrder[e];
                    int midi = i == 3 ? root + 24 + Degree(degree) % 12
                                      : root + 12 + Degree(degree + 2 * i) % 12;
                    AddNote(barStart + e * eighth, 0.2, 0.5, midi, 0.035f, e % 2 ? 0.3f : -0.3f,
                            kArp);
                }
            }
        }
        if (kind == kCalm || kind == kFlowing || kind == kOutro) {
            for (int p = 0; p < 4; ++p)
                for (const Motif::Step& s : phrases[p].steps) {
                    if (kind == kOutro && s.slot % 4 != 0) continue; // sparser at the close
                    double start = t + p * 2 * bar_ + s.slot * eighth;
                    // Pitch 7 is kPentatonic[2] + 12 = 16 semitones above the base, root + 24.
                    int midi = root + 24 + kPentatonic[s.pitch % 5] + 12 * (s.pitch / 5);
                    AddNote(start, s.length * eighth * 0.9, 1.2, midi, 0.09f,
                            rng.Range(-0.2f, 0.2f), kMelody);
                }
        }
        t += 8 * bar_;
    }
    // The close: the key chord held and let go slowly, the bass and the key note with it.
    for (int k = 0; k < 3; ++k)
        AddNote(t, 1.5 * bar_, 3.5, root + 12 + Degree(2 * k) % 12, 0.045f, k - 1.0f, kPad);
    AddNote(t, 2 * beat, 1.5, root - 12, 0.16f, 0.0f, kBass);
    AddNote(t, 2 * beat, 2.0, root + 24, 0.08f, 0.0f, kMelody);

    // Render's binary search needs the notes in start order.
    std::stable_sort(notes_.begin(), notes_.end(),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
    double end = 0.0;
    for (const Note& n : notes_) {
        longest_ = std::max(longest_, n.end() - n.start);
        end = std::max(end, n.end());
    }
    // Everything has died away before the track starts over.
    frames_ = static_cast<int64_t>(std::ceil((end + 1.0) * kRate));
}

void MusicTrack::Render(int64_t firstFrame, std::span<float> out) const {
    // RenderNote only adds, so the block has to start silent.
    std::fill(out.begin(), out.end(), 0.0f);
    const double t0 = static_cast<double>(firstFrame) / kRate;
    const double t1 = t0 + static_cast<double>(out.size() / kChannels) / kRate;
    // A note that started more than `longest_` before the block has already ended, so the search
    // begins there: for t0 = 100 and a longest note of 9 s, at 91 s.
    auto it = std::lower_bound(notes_.begin(), notes_.end(), t0 - longest_,
                               [](const Note& n, double t) { return n.start < t; });
    for (; it != notes_.end() && it->start < t1; ++it)
        if (it->end() > t0) RenderNote(*it, t0, out);
}

void MusicTrack::RenderNote(const Note& n, double t0, std::span<float> out) const {
    const Timbre& tb = kTimbres[n.voice];
    const int64_t frames = static_cast<int64_t>(out.size() / kChannels);
    // Rounding both ends up puts each sample of a note that crosses a block edge in exactly one of
    // the two blocks.
    const int64_t first =
        std::max<int64_t>(0, static_cast<int64_t>(std::ceil((n.start - t0) * kRate)));
    const int64_t last =
        std::min<int64_t>(frames, static_cast<int64_t>(std::ceil((n.end() - t0) * kRate)));
    if (first >= last) return;

    // One phase rotator and one falling level per partial, set from the exact time of the first
    // sample so any block gives the same samples.
    struct Partial {
        double c, s, cw, sw, level, fall, amp;
    };
    std::array<Partial, 4> ps{};
    int count = 0;
    const double tau0 = t0 + static_cast<double>(first) / kRate - n.start;
    for (int k = 0; k < tb.partials; ++k) {
        double hz = static_cast<double>(n.hz) * tb.ratio[k];
        // Nothing above 4.5 kHz: a soft piece has no use for the brightest overtones.
        if (hz > 4500.0) continue;
        double w = 2.0 * std::numbers::pi * hz / kRate;
        double phase = std::fmod(2.0 * std::numbers::pi * hz * tau0, 2.0 * std::numbers::pi);
        Partial& p = ps[count++];
        p.c = std::cos(phase);
        p.s = std::sin(phase);
        p.cw = std::cos(w);
        p.sw = std::sin(w);
        p.amp = tb.amp[k];
        // A decay of 0 marks a held partial, whose level stays at 1.
        p.level = tb.decay[k] > 0 ? std::exp(-tau0 / tb.decay[k]) : 1.0;
        p.fall = tb.decay[k] > 0 ? std::exp(-1.0 / (tb.decay[k] * kRate)) : 1.0;
    }
    // Equal-power panning: -1 gives angle 0 and only the left channel, 0 gives 45 degrees and
    // 0.707 in both, so loudness stays even across the stereo field.
    const float angle = (std::clamp(n.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4;
    const float left = std::cos(angle) * n.gain, right = std::sin(angle) * n.gain;
    const float attack = tb.attack;
    const float hold = static_cast<float>(n.hold), release = static_cast<float>(n.release);

    for (int64_t i = first; i < last; ++i) {
        const float tau = static_cast<float>(tau0 + static_cast<double>(i - first) / kRate);
        float env = tau < attack ? Smooth(tau / attack) : 1.0f;
        // The release reaches 0 at hold + release, which is where the note's samples end, so it
        // stops without a click.
        if (tau > hold) env *= 1.0f - Smooth((tau - hold) / release);
        double v = 0.0;
        for (int k = 0; k < count; ++k) {
            Partial& p = ps[k];
            v += p.amp * p.level * p.s;
            // Turns (c, s) by the angle w with the addition formulas, which avoids a sine call per
            // sample. The new cosine waits in `c` because the sine still needs the old one.
            const double c = p.c * p.cw - p.s * p.sw;
            p.s = p.s * p.cw + p.c * p.sw;
            p.c = c;
            p.level *= p.fall;
        }
        const float x = static_cast<float>(v) * env;
        out[static_cast<size_t>(i * kChannels)] += x * left;
        out[static_cast<size_t>(i * kChannels + 1)] += x * right;
    }
}

std::shared_ptr<engine::AudioClip> MakeMusicClip(uint32_t seed) {
    auto track = std::make_shared<MusicTrack>(seed);
    return engine::AudioClip::Streamed("Music", track->frames(), MusicTrack::kChannels,
                                       MusicTrack::kRate, track);
}

} // namespace game
