// The procedural sounds, judged by their samples since nobody can listen here: in range, without
// offset, starting and ending at rest, and quiet before a pitch-0.9 removal cuts them off.
#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "game/assets/sounds/GameSounds.h"
#include "game/assets/sounds/MusicTrack.h"
#include "game/player/BlockSoundStems.h"

namespace {

// Levels and steps are absolute values, and the mean runs over the samples of all channels
// together. edgeJump and tailPeak stay 0 when the caller switches their windows off.
struct Stats {
    // maxBend: the largest second difference. Smooth content bends little from one sample to the
    // next even at high pitch, while a step of d shows as a bend of about d.
    float peak = 0, mean = 0, maxJump = 0, maxBend = 0, edgeJump = 0, tailPeak = 0;
};

// `edge`: frames at each end where the sample-to-sample step is watched for clicks.
Stats Measure(const std::vector<float>& s, int channels, size_t edge, double tailFrom) {
    Stats st;
    double sum = 0;
    // Samples are interleaved, so i / channels is the frame and i - channels the previous sample
    // of the same channel. Comparing direct neighbours in stereo would measure left against right.
    const size_t frames = s.size() / channels;
    for (size_t i = 0; i < s.size(); ++i) {
        st.peak = std::max(st.peak, std::abs(s[i]));
        sum += s[i];
        size_t f = i / channels;
        // tailFrom is a fraction of the length. At 1.0 no frame qualifies, which turns the tail
        // check off.
        if (f >= tailFrom * frames) st.tailPeak = std::max(st.tailPeak, std::abs(s[i]));
        if (i >= static_cast<size_t>(channels)) {
            float jump = std::abs(s[i] - s[i - channels]);
            st.maxJump = std::max(st.maxJump, jump);
            // The window covers the first and last `edge` frames. With edge 0 neither condition
            // can hold, so edgeJump stays 0.
            if (f < edge || f + edge >= frames) st.edgeJump = std::max(st.edgeJump, jump);
        }
        // A steady ramp such as 0, 0.1, 0.2 gives 0.2 - 0.2 + 0 = 0, while a step 0, 0, 0.1 gives
        // 0.1. Two earlier frames are needed, hence the later start.
        if (i >= static_cast<size_t>(2 * channels))
            st.maxBend =
                std::max(st.maxBend, std::abs(s[i] - 2 * s[i - channels] + s[i - 2 * channels]));
    }
    // The sum is kept in double because a float would lose small samples over minutes of audio.
    // The lower bound of 1 makes an empty input give a mean of 0 instead of a division by zero.
    st.mean = static_cast<float>(sum / std::max<size_t>(1, s.size()));
    return st;
}

TEST(GameSoundsTest, EveryBlockHasAStemWithFourVariantsAndTheEffectsExist) {
    const game::GameSounds& sounds = game::SharedGameSounds();
    EXPECT_EQ(&sounds, &game::SharedGameSounds()) << "made once";
    std::map<std::string, const engine::AudioClip*> byName;
    for (auto& c : sounds.named) {
        ASSERT_TRUE(c);
        // emplace refuses a name that is already present, so its flag reveals duplicates.
        EXPECT_TRUE(byName.emplace(c->name, c.get()).second) << "two clips named " << c->name;
    }
    const auto stems = BlockSoundStems();
    ASSERT_EQ(stems.size(), 35u) << "one stem per block id 1 to 35";
    for (size_t id = 1; id <= stems.size(); ++id)
        for (int v = 1; v <= 4; ++v)
            EXPECT_TRUE(byName.count(stems[id - 1] + std::to_string(v)))
                << "block " << id << " sounds as " << stems[id - 1] + std::to_string(v);
    EXPECT_TRUE(byName.count("fallsmall"));
    EXPECT_TRUE(byName.count("fallbig"));
    // Four clips per stem name plus the two landings. Together with the unique names above, this
    // rules out stray clips. It counts stem names rather than block ids, so blocks sharing a stem
    // add nothing.
    EXPECT_EQ(sounds.named.size(), SoundStemNames().size() * 4 + 2);
    for (auto* e : {sounds.effects.pick.get(), sounds.effects.hit.get(), sounds.effects.die.get()})
        ASSERT_TRUE(e);
    EXPECT_NE(byName["stone1"]->samples(), byName["stone2"]->samples()) << "variants differ";
}

TEST(GameSoundsTest, ClipsAreCleanShortAndDieAwayBeforeACutAtPitchPointNine) {
    const game::GameSounds& sounds = game::SharedGameSounds();
    // A copy of the list, because the three effects are held outside `named` and are appended here
    // without changing the shared sounds.
    auto all = sounds.named;
    all.insert(all.end(), {sounds.effects.pick, sounds.effects.hit, sounds.effects.die});
    for (auto& c : all) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(c->channels(), 1);
        EXPECT_GT(c->length(), 0.1f);
        EXPECT_LT(c->length(), 2.0f);
        // The onset ramps up over its first half millisecond, and the close is at rest.
        const auto& x = c->samples();
        // Half a millisecond in frames: at 44100 Hz, 22.05 is cut to 22. The closing window below
        // is ten times as long, 220 frames.
        const size_t onset = static_cast<size_t>(c->frequency() * 0.0005);
        const size_t close = static_cast<size_t>(c->frequency() * 0.005);
        // The window is as long as the excerpt, so every step in it counts for edgeJump too; the
        // tail measure is off.
        Stats head = Measure({x.begin(), x.begin() + onset}, 1, onset, 1.0);
        Stats tail = Measure({x.end() - close, x.end()}, 1, close, 1.0);
        EXPECT_LT(head.peak, 0.15f);
        EXPECT_LT(head.maxJump, 0.05f) << "a click where the clip starts";
        EXPECT_LT(tail.peak, 5e-3f) << "a click where the clip stops";
        // The tail starts at 0.8, just ahead of the 0.81 where a low-pitched play is cut, so the
        // clip must already be quiet when the cut comes.
        Stats st = Measure(x, 1, 0, 0.8);
        EXPECT_LE(st.peak, 0.81f) << "headroom below full scale";
        EXPECT_GT(st.peak, 0.5f);
        EXPECT_LT(std::abs(st.mean), 2e-3f) << "no offset";
        EXPECT_LT(std::abs(x.front()), 1e-4f);
        EXPECT_LT(std::abs(x.back()), 1e-4f);
        // A three-argument play at pitch 0.9 is removed after 0.9 of the length, when 0.81 of
        // the clip has been heard.
        EXPECT_LT(st.tailPeak, 0.01f) << "still sounding when a low-pitched play is cut off";
    }
}

class MusicTest : public ::testing::Test {
  protected:
    // Returns interleaved stereo for the stretch starting at `from` seconds, fetched in calls of
    // `block` seconds. The block must span at least one frame, or the loop below would not
    // advance.
    static std::vector<float> Render(const game::MusicTrack& t, double from, double seconds,
                                     double block = 0.25) {
        const auto rate = game::MusicTrack::kRate;
        std::vector<float> out(static_cast<size_t>(seconds * rate) * 2);
        const int64_t first = static_cast<int64_t>(from * rate);
        const size_t step = static_cast<size_t>(block * rate);
        for (size_t f = 0; f < out.size() / 2; f += step) {
            // The last call is shortened to what is left, so the output is filled exactly even
            // when the length is no multiple of the block.
            size_t n = std::min(step, out.size() / 2 - f);
            // The track position counts frames, whereas the span counts samples, two per frame.
            t.Render(first + static_cast<int64_t>(f), std::span<float>(out).subspan(f * 2, n * 2));
        }
        return out;
    }
};

TEST_F(MusicTest, TheWholeTrackIsCleanAndItsLoopSeamIsSilent) {
    const game::MusicTrack track(7);
    EXPECT_GT(track.seconds(), 180.0) << "minutes before it repeats";
    EXPECT_LT(track.seconds(), 600.0);
    // One pass over the whole piece, in the blocks a source asks for.
    std::vector<float> all = Render(track, 0.0, track.seconds());
    // Watches a fifth of a second at both ends, since looping joins the last frame to the first
    // and both must be nearly still there.
    Stats st = Measure(all, 2, game::MusicTrack::kRate / 5, 1.0);
    EXPECT_LT(st.peak, 0.9f) << "no clipping anywhere";
    EXPECT_GT(st.peak, 0.3f);
    EXPECT_LT(std::abs(st.mean), 1e-3f);
    EXPECT_LT(st.maxBend, 0.02f) << "a click inside the track";
    EXPECT_LT(st.edgeJump, 1e-3f) << "the loop seam is not at rest";
}

TEST_F(MusicTest, BlocksGiveTheSameSamplesWhereverTheyStart) {
    const game::MusicTrack track(7);
    // A block as long as the stretch makes this a single call; the next line fetches the same
    // three seconds in tenths.
    auto whole = Render(track, 40.0, 3.0, 3.0);
    auto pieces = Render(track, 40.0, 3.0, 0.1);
    ASSERT_EQ(whole.size(), pieces.size());
    // Other block sizes may round differently, so a small difference is allowed. The same sequence
    // of calls, however, must repeat bit for bit, which shows that earlier rendering does not
    // influence later output.
    float diff = 0;
    for (size_t i = 0; i < whole.size(); ++i) diff = std::max(diff, std::abs(whole[i] - pieces[i]));
    EXPECT_LT(diff, 1e-4f);
    auto again = Render(track, 40.0, 3.0, 0.1);
    EXPECT_EQ(pieces, again);
}

TEST_F(MusicTest, TheSeedChoosesThePieceAndItDoesNotRepeatWithinItself) {
    const game::MusicTrack a(7), b(8);
    EXPECT_NE(a.noteCount(), 0u);
    // Reduces a piece to when its notes start and at what pitch, so two pieces count as different
    // only if the tune itself differs.
    auto notesOf = [](const game::MusicTrack& t) {
        std::vector<std::pair<double, float>> n;
        for (auto& note : t.notes()) n.push_back({note.start, note.hz});
        return n;
    };
    EXPECT_NE(notesOf(a), notesOf(b));

    // Compare stretches of eight bars with every later one: no two sound alike.
    const double span = 8 * a.barSeconds();
    std::vector<std::vector<std::pair<double, float>>> stretches;
    // The bound leaves out the closing stretch. In a track of exactly ten spans, t runs from 0 to
    // 8 spans and gives nine stretches.
    for (double t = 0; t + span <= a.seconds() - span; t += span) {
        std::vector<std::pair<double, float>> s;
        // A note belongs to the stretch in which it starts. Starts are stored relative to the
        // stretch, since absolute times would make any two stretches differ by position alone.
        for (auto& n : a.notes())
            if (n.start >= t && n.start < t + span) s.push_back({n.start - t, n.hz});
        stretches.push_back(s);
    }
    // Keeps the comparison below from passing on too little material: six stretches already give
    // 15 pairs.
    ASSERT_GE(stretches.size(), 6u);
    for (size_t i = 0; i < stretches.size(); ++i)
        for (size_t j = i + 1; j < stretches.size(); ++j) EXPECT_NE(stretches[i], stretches[j]);
}

TEST_F(MusicTest, TheClipStreamsTheTrackInStereo) {
    auto clip = game::MakeMusicClip(3);
    EXPECT_TRUE(clip->streamed());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_GT(clip->length(), 180.0f);
    EXPECT_TRUE(clip->samples().empty()) << "minutes of audio are not kept in memory";
}

} // namespace
