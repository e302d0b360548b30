// Sources without a sound device: the state and timing the game logic sees are kept.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// A silent mono clip at 1000 samples a second, so 0.2 s is 200 samples. Silence will do, as the
// tests look at timing and state and not at sound.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 1000)), 1,
                                  1000);
}

class SilentSourceTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // With a device open, these tests would no longer cover the silent case, so the setup
        // stops here.
        ASSERT_FALSE(AudioDevice::isOpen());
        source = scene->CreateObject("Speaker")->AddComponent<AudioSource>();
        Step();
    }
    AudioSource* source = nullptr;
};

TEST_F(SilentSourceTest, AClipPlaysForItsLengthOverPitchAndALoopGoesOn) {
    struct Case {
        float pitch;
        bool loop;
        double heardFor; // seconds; 0: still playing after 3 s
    } cases[] = {{1.0f, false, 1.0}, {2.0f, false, 0.5}, {0.5f, false, 2.0}, {1.0f, true, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        source->clip = Clip("one second", 1.0f);
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->Play();
        // Game time, which moves with Step and not with the wall clock. The 3 s limit in the loop
        // below ends the wait for the looping case.
        double started = Time::time;
        while (source->isPlaying() && Time::time - started < 3.0) Step();
        // The end is noticed at a frame boundary, so the measured time may be off by up to one and
        // a half frames, 0.025 s. At pitch 2 the one-second clip should last 0.5 s.
        if (c.heardFor == 0.0)
            EXPECT_TRUE(source->isPlaying());
        else
            EXPECT_NEAR(Time::time - started, c.heardFor, 1.5 / 60.0);
        // The same source serves the next case, so it must be quiet before its clip, pitch and
        // loop are changed.
        source->Stop();
    }
}

TEST_F(SilentSourceTest, PauseHoldsThePlayheadAndPlayStartsOver) {
    source->clip = Clip("one second", 1.0f);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    RunFor(0.5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the whole clip: had the playhead moved during the pause, the clip would be over
    // by now.
    RunFor(2.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.4);
    EXPECT_TRUE(source->isPlaying()) << "0.9 s of the clip heard";
    // 0.5 + 0.4 + 0.2 = 1.1 s heard, past the end of the one-second clip.
    RunFor(0.2);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Two calls of Play; UnPause resumed the first one and does not count.
    EXPECT_EQ(source->playCount(), 2);

    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "nothing to play";
}

TEST_F(SilentSourceTest, OneShotsOverlapEachOtherAndTheClipAndEndWithStop) {
    source->clip = Clip("music", 10.0f);
    source->Play();
    auto shortShot = Clip("short", 0.2f), longShot = Clip("long", 0.6f);
    source->PlayOneShot(shortShot);
    source->PlayOneShot(longShot, 0.5f);
    // A null clip is ignored: the count below stays at 2 and the long shot is still the last one.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    EXPECT_EQ(source->lastOneShot(), longShot.get());
    // Long enough to end the 0.2 s shot, while the 0.6 s shot goes on.
    RunFor(0.3);
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    EXPECT_TRUE(source->isPlaying()) << "one-shots leave the clip alone";
    // Stop now has the music and two one-shots to end, the long one and this one.
    source->PlayOneShot(shortShot);
    source->Stop();
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipTest, LengthComesFromFramesAndRate) {
    // 88201 samples are 44100 stereo frames and one sample over.
    auto stereo = AudioClip::FromSamples("s", std::vector<float>(44100 * 2 + 1), 2, 44100);
    EXPECT_EQ(stereo->frames(), 44100);
    EXPECT_EQ(stereo->samples().size(), 88200u) << "an odd sample of a stereo clip is dropped";
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    EXPECT_EQ(stereo->DeviceBuffer(), 0u) << "no device, no buffer";
    // The length comes from the frame count given, 44100 * 180 / 44100 = 180 s, so no stream is
    // needed here.
    auto streamed = AudioClip::Streamed("m", 44100 * 180, 2, 44100, nullptr);
    EXPECT_TRUE(streamed->samples().empty());
    EXPECT_FLOAT_EQ(streamed->length(), 180.0f);
}

} // namespace
