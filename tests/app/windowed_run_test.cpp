/*
 * Starts the built game through the shell and judges it from outside, by its exit code, log, JSON
 * report, saved picture and recorded sound; the option parser is called directly in the test
 * process. RunBinary puts environment settings in front of the command, which is how a test picks
 * SDL's video driver or an OpenAL Soft configuration, and ReadText brings the log back for checks
 * and failure messages. Each run keeps its files in a TempDir of its own test, so no save or
 * preference leaks between them. The offscreen runs look for exit code 3, no GL context, and skip
 * before they insist on 0.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "tests/engine/audio/WaveFile.h"
#include "tests/support/TempDir.h"

namespace {

// Blocks until the game ends, with no time limit of its own, so the arguments must bound the run
// with --frames or --seconds. env holds NAME=value words that apply to this one command. Nothing
// is quoted, so values and paths must be free of spaces and shell characters.
int RunBinary(const std::string& env, const std::string& args,
              const std::string& log = "/dev/null") {
    // The order of the redirections matters: 2>&1 after the file sends stderr into the log too,
    // while the other way round it would stay on the test's own output.
    std::string cmd = env + " " + std::string(BLOCKVALE_BINARY) + " " + args + " >" + log + " 2>&1";
    int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code, so it has to be unpacked. -1 lies outside
    // the exit codes 0 to 255 and so cannot be mistaken for the skip code 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, so a missing log or picture shows up as a
// failed check. Binary mode keeps the PNG bytes unchanged.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowOptionsTest, ParsesWindowAndGraphicsOptions) {
    auto out = ParseCommandLine({"--width", "640", "--height", "360", "--graphics", "insane",
                                 "--screenshot", "shot.png", "--frames", "10"});
    ASSERT_TRUE(out.options) << out.message;
    EXPECT_EQ(out.options->width, 640);
    EXPECT_EQ(out.options->height, 360);
    EXPECT_EQ(out.options->graphicsMode, 2);
    EXPECT_EQ(out.options->screenshot, "shot.png");
    struct Mode {
        const char* name;
        int value;
    } modes[] = {{"Fast", 0}, {"Fancy", 1}, {"Insane", 2}, {"FANCY", 1}};
    for (const Mode& m : modes)
        EXPECT_EQ(ParseCommandLine({"--graphics", m.name}).options->graphicsMode, m.value)
            << m.name;
    // An option that was not given leaves renderScale empty, so it may be dereferenced only after
    // --render-scale has been parsed.
    auto defaults = ParseCommandLine({});
    EXPECT_EQ(defaults.options->width, 1280);
    EXPECT_EQ(defaults.options->height, 720);
    EXPECT_FALSE(defaults.options->graphicsMode);
    EXPECT_FALSE(defaults.options->renderScale);
    EXPECT_FLOAT_EQ(*ParseCommandLine({"--render-scale", "0.75"}).options->renderScale, 0.75f);

    // The first entry spells out its type so that the list's element type can be deduced; the
    // others convert to it. NaN has its own entry because it compares false with both ends of a
    // range, so a plain below-or-above test would let it through.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--graphics", "Ultra"},
                                         {"--width", "10"},
                                         {"--height", "99999"},
                                         {"--headless", "--screenshot", "x.png"},
                                         {"--render-scale", "0.4"},
                                         {"--render-scale", "1.01"},
                                         {"--render-scale", "nan"},
                                         {"--render-scale", "inf"},
                                         {"--render-scale", "half"}}) {
        auto r = ParseCommandLine(bad);
        EXPECT_FALSE(r.options) << bad[0] << " " << bad[1];
        EXPECT_EQ(r.exitCode, 2);
    }
}

TEST(WindowedRunTest, WithoutADisplayItSaysSoAndFails) {
    TempDir dir;
    auto log = dir / "log.txt";
    // The empty display variables hide a desktop the tests may be running on, and the unknown
    // driver name makes SDL's video start fail even where a display exists.
    int code = RunBinary("DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=nowhere",
                         "--frames 5 --data-dir " + (dir / "data").string(), log.string());
    EXPECT_NE(code, 0);
    EXPECT_NE(ReadText(log).find("Cannot open the game window"), std::string::npos)
        << ReadText(log);
}

// A real window on the offscreen driver: the game scene in the Insane mode for a few frames,
// its last frame saved as a picture.
TEST(WindowedRunTest, OffscreenRunWritesTheLastFrameAndTheRenderReport) {
    TempDir dir;
    auto shot = dir / "shot.png";
    auto report = dir / "r.json";
    auto log = dir / "log.txt";
    int code =
        RunBinary("SDL_VIDEODRIVER=offscreen",
                  "--scene main --world-width 2 --world-height 2 --seed 7 --frames 4 --width 320 "
                  "--height 200 --graphics Insane --screenshot " +
                      shot.string() + " --report " + report.string() + " --data-dir " +
                      (dir / "data").string(),
                  log.string());
    if (code == 3) GTEST_SKIP() << "no GL context on the offscreen driver: " << ReadText(log);
    ASSERT_EQ(code, 0) << ReadText(log);

    std::string png = ReadText(shot);
    // The height field ends at byte 23, so the size is checked before be32 indexes into the
    // string.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the high byte first: a width of 320 is 00 00 01 40, which gives 1 <<
    // 8 | 0x40 = 256 + 64. The fields start at 16, after the 8-byte signature and the chunk's
    // 4-byte length and 4-byte type.
    auto be32 = [&](size_t at) {
        // The step through uint8_t stops sign extension where char is signed: the height's low
        // byte 200 (0xC8) would otherwise become 0xFFFFFFC8 and spoil the other three bytes.
        auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(png[at + i])); };
        return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    };
    EXPECT_EQ(be32(16), 320u); // IHDR width
    EXPECT_EQ(be32(20), 200u); // IHDR height

    std::ifstream in(report);
    auto r = nlohmann::json::parse(in);
    EXPECT_EQ(r["frames"], 4);
    EXPECT_EQ(r["graphicsMode"], "Insane");
    EXPECT_NE(r["render"]["backend"].get<std::string>().find("offscreen"), std::string::npos);
    EXPECT_TRUE(r["render"]["drawCalls"].is_number_integer());
    EXPECT_GE(r["render"]["frameCpuMs"].get<double>(), 0.0);
    // Four frames after the first build (which a 2 x 2 world has in its first seconds) would be
    // too few to count on; the fields are there and sane.
    EXPECT_EQ(r["render"]["renderScale"], 1.0);
    EXPECT_GE(r["render"]["measuredFrames"].get<int>(), 0);
    EXPECT_GE(r["render"]["cpuMsPerFrame"].get<double>(), 0.0);
    EXPECT_GE(r["render"]["frameIntervalMs"]["worst"].get<double>(),
              r["render"]["frameIntervalMs"]["median"].get<double>());
}

// The game heard through OpenAL Soft's wave-file writer: nothing while the world is made, the
// music once the player has been dropped onto the ground (game time 4.75 s at the earliest; the
// file runs on the clock, which is never behind game time).
TEST(WindowedRunTest, MusicStartsWhenThePlayerIsDropped) {
    TempDir dir;
    auto wave = dir / "out.wav";
    std::ofstream(dir / "alsoft.conf") << "drivers=wave\n[wave]\nfile=" << wave.string() << "\n";
    auto report = dir / "r.json";
    auto log = dir / "log.txt";
    // The classic start drops the player at a fixed time.
    std::filesystem::create_directories(dir / "data");
    // The preferences must be in place before the game starts, which is why the test makes the
    // data folder itself.
    std::ofstream(dir / "data" / "preferences.json") << "{\"QuickStart\": 0}";
    int code =
        RunBinary("ALSOFT_CONF=" + (dir / "alsoft.conf").string() + " SDL_VIDEODRIVER=offscreen",
                  "--scene main --world-width 4 --world-height 4 --seed 7 --seconds 8 "
                  "--width 160 --height 100 --report " +
                      report.string() + " --data-dir " + (dir / "data").string(),
                  log.string());
    if (code == 3) GTEST_SKIP() << "no GL context on the offscreen driver: " << ReadText(log);
    ASSERT_EQ(code, 0) << ReadText(log);
    std::ifstream in(report);
    auto r = nlohmann::json::parse(in);
    EXPECT_TRUE(r["worldInitialized"].get<bool>());
    EXPECT_EQ(r["logCounts"]["warning"], 0) << ReadText(log);
    EXPECT_EQ(r["logCounts"]["error"], 0) << ReadText(log);

    auto w = WaveFile::Read(wave);
    ASSERT_TRUE(w) << ReadText(log);
    const double seconds = static_cast<double>(w->frames()) / w->rate;
    ASSERT_GT(seconds, 7.5);
    // The silent window ends a quarter of a second before the earliest drop. The loud one is the
    // last 1.5 s of the file: at the least length accepted above, 7.5 s, it starts at 6.0 s, well
    // after that drop.
    EXPECT_LT(w->Peak(0.0, 4.5), 1e-4f) << "sound before the player was dropped";
    EXPECT_GT(w->Peak(seconds - 1.5, seconds), 0.01f) << "no music after the drop";
}

} // namespace
