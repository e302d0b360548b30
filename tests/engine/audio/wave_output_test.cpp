// Sound really mixed: OpenAL Soft's wave-file output stands in for a sound card. The library reads
// its configuration once per process, so the configuration is in place before any test runs.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/WaveFile.h"
#include "tests/support/SceneFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

fs::path WaveDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("blockvale-wave-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

const bool kWaveConfigured = [] {
    std::ofstream(WaveDir() / "alsoft.conf")
        << "drivers=wave\n[wave]\nfile=" << (WaveDir() / "out.wav").string() << "\n";
    ::setenv("ALSOFT_CONF", (WaveDir() / "alsoft.conf").c_str(), 1);
    ::unsetenv("ALSOFT_DRIVERS");
    return true;
}();

std::vector<float> Sine(float hz, float seconds, float amplitude) {
    std::vector<float> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i) {
        float fade = std::min({1.0f, i / 441.0f, (s.size() - i) / 441.0f}); // 10 ms ramps
        s[i] = amplitude * fade *
               std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / 44100.0f);
    }
    return s;
}

// A steady tone made on demand, like the music.
class ToneStream : public ClipStream {
  public:
    void Render(int64_t first, std::span<float> out) const override {
        for (size_t i = 0; i < out.size(); ++i)
            out[i] =
                0.3f * std::sin(2.0 * std::numbers::pi * 330.0 *
                                static_cast<double>(first + static_cast<int64_t>(i)) / 44100.0);
    }
};

class WaveOutputTest : public SceneFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kWaveConfigured);
        SceneFixture::SetUp();
        fs::remove(WaveDir() / "out.wav");
        ASSERT_TRUE(AudioDevice::Open(false));
        opened = std::chrono::steady_clock::now();
        source = scene->CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        AudioDevice::Close();
        SceneFixture::TearDown();
    }
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    }
    // Runs frames at the pace of the clock, as the windowed game does.
    void RealTime(double seconds) {
        double end = Elapsed() + seconds;
        while (Elapsed() < end) {
            Step(1, 1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    WaveFile Written() {
        AudioDevice::Close(); // the file is complete once the device is closed
        auto w = WaveFile::Read(WaveDir() / "out.wav");
        EXPECT_TRUE(w) << "no readable wave file";
        return w ? *w : WaveFile{};
    }

    std::chrono::steady_clock::time_point opened;
    AudioSource* source = nullptr;
};

TEST_F(WaveOutputTest, APlayedClipIsHeardWhenItWasStartedAndNotAfterItsEnd) {
    source->clip = AudioClip::FromSamples("tone", Sine(440, 0.3f, 0.5f), 1, 44100);
    RealTime(0.5);
    const double started = Elapsed();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    RealTime(0.7);
    EXPECT_FALSE(source->isPlaying());
    WaveFile w = Written();
    ASSERT_GT(w.frames(), 0u);

    auto first = w.FirstAbove(0.01f);
    ASSERT_TRUE(first) << "the clip was never mixed";
    // The mixer runs a period or so ahead of the clock, and after a stall it catches up by
    // mixing the missed periods at once, which can place the start a little early in the file.
    EXPECT_GT(*first, started - 0.25);
    EXPECT_LT(*first, started + 0.08);
    EXPECT_LT(w.Peak(0.0, *first - 0.01), 1e-4) << "sound before the clip was played";
    // Positionless mono is heard on both sides, a little lower than the clip's own level.
    EXPECT_GT(w.Peak(*first + 0.05, *first + 0.25), 0.2f);
    EXPECT_LT(w.Peak(*first + 0.32, *first + 0.6), 1e-4) << "sound past the clip's end";
}

TEST_F(WaveOutputTest, AStreamedClipPlaysWithoutGapsAndOneShotsOverlapIt) {
    source->clip =
        AudioClip::Streamed("stream", 44100 * 30, 1, 44100, std::make_shared<ToneStream>());
    source->loop = true;
    source->Play();
    const double started = Elapsed();
    RealTime(0.4);
    auto blip = AudioClip::FromSamples("blip", Sine(1200, 0.1f, 0.4f), 1, 44100);
    source->PlayOneShot(blip);
    source->PlayOneShot(blip);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    RealTime(1.8);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0) << "finished one-shots are let go";
    const double stopped = Elapsed();
    source->Stop();
    RealTime(0.2);
    WaveFile w = Written();

    // Every 20 ms window from shortly after the start to the stop carries the tone: the stream
    // was fed ahead of the player all along.
    for (double t = started + 0.1; t + 0.02 < stopped - 0.1; t += 0.02)
        ASSERT_GT(w.Peak(t, t + 0.02), 0.1f) << "a gap in the stream at " << t << " s";
    EXPECT_GT(w.Peak(started + 0.4, started + 0.5), w.Peak(started + 1.0, started + 1.1) + 0.2f)
        << "the two one-shots were mixed over the stream";
    EXPECT_LT(w.Peak(stopped + 0.1, stopped + 0.2), 1e-4);
}

} // namespace
