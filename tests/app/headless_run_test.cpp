/*
 * Checks the game's command line from both sides: whole runs of the binary, judged by exit code
 * and JSON report, and direct calls to ParseCommandLine. The run tests start the binary through
 * RunGameBinary and read the report with ReadJson only after an exit code of 0. Exit code 2 stands
 * for a rejected command line or script.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "tests/support/TempDir.h"

namespace {

// The shell splits args at spaces, so one string can carry several options, but a path in it must
// hold no spaces. Output is thrown away, leaving the exit code as the only result; -1 means the
// shell did not exit normally and cannot be mistaken for a real code, which lies between 0 and
// 255.
int RunGameBinary(const std::string& args) {
    std::string cmd = std::string(BLOCKVALE_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Throws on a missing or malformed file, which fails the calling test.
nlohmann::json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

TEST(HeadlessRunTest, RunsTheFramesAndWritesItsReport) {
    TempDir dir;
    auto report = dir / "r.json";
    ASSERT_EQ(RunGameBinary("--headless --frames 120 --data-dir " + (dir / "data").string() +
                            " --report " + report.string()),
              0);
    auto r = ReadJson(report);
    EXPECT_EQ(r["frames"], 120);
    // Headless time moves in fixed steps of 1/60 s: 120 frames make 2 s.
    EXPECT_NEAR(r["gameTime"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(r["scene"], "splash");
    // Only the presence of the counts is checked, as this test does not fix their values.
    EXPECT_TRUE(r["logCounts"].contains("info"));
    EXPECT_TRUE(r["logCounts"].contains("warning"));
    EXPECT_TRUE(r["logCounts"].contains("error"));
    // The test never creates this folder, so the game must have done it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST(HeadlessRunTest, SecondsAndScriptCallsRun) {
    TempDir dir;
    auto report = dir / "r.json";
    std::ofstream(dir / "s.txt") << "0.5 key down w\n1 call Nobody Nothing\n";
    ASSERT_EQ(RunGameBinary("--headless --seconds 1.5 --scene title --data-dir " +
                            dir.path().string() + " --script " + (dir / "s.txt").string() +
                            " --report " + report.string()),
              0);
    auto r = ReadJson(report);
    // 1.5 s at 60 frames a second.
    EXPECT_EQ(r["frames"], 90);
    EXPECT_EQ(r["scene"], "title");
    // The run still exits with 0: a script call that finds no object is an error in the log, not a
    // failed run.
    EXPECT_EQ(r["logCounts"]["error"], 1); // the call to a missing object is logged
}

// The game scene's report says how the start went and what streaming cost while playing: from
// the title's Play on a small world, walking straight on.
TEST(HeadlessRunTest, TheReportGivesTheStartAndTheStreamingFigures) {
    TempDir dir;
    auto report = dir / "r.json";
    // W goes down at 2 s and stays down until the run ends at 6 s, about 240 frames of walking, so
    // the check for more than 200 measured frames has some slack.
    std::ofstream(dir / "s.txt") << "1 call TitleScreenManager LoadGame false\n2 key down w\n";
    ASSERT_EQ(RunGameBinary("--headless --seconds 6 --scene title --seed 7 --world-width 4 "
                            "--world-height 4 --view-distance 3 --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                            " --report " + report.string()),
              0);
    auto r = ReadJson(report);
    EXPECT_EQ(r["start"]["mode"], "Quick");
    const double playable = r["start"]["playableAfter"].get<double>();
    const double built = r["start"]["viewBuiltAfter"].get<double>();
    EXPECT_GT(playable, 0.0);
    // Play may begin before the whole view is built, but never after it.
    EXPECT_GE(built, playable);
    EXPECT_LT(built, 1.0);
    EXPECT_GT(r["timings"]["PlayToViewBuilt"].get<double>(), 0.0);
    EXPECT_GE(r["viewFill"]["whilePlaying"]["samples"].get<int>(), 4);
    EXPECT_GE(r["viewFill"]["whilePlaying"]["lowest"].get<double>(), 0.9);
    EXPECT_GT(r["streaming"]["measuredFrames"].get<int>(), 200);
    const nlohmann::json& ms = r["streaming"]["msPerFrame"];
    // Frame costs depend on the machine, so only their order is checked, not their size.
    EXPECT_LE(ms["median"].get<double>(), ms["p99"].get<double>());
    EXPECT_LE(ms["p99"].get<double>(), ms["worst"].get<double>());
    EXPECT_TRUE(r["streaming"].contains("meshUploadMsPerFrame"));
    EXPECT_TRUE(r["viewFill"].contains("below"));
}

TEST(CommandLineTest, BadValuesExitWithTwo) {
    TempDir dir;
    // The last but one pairs two options that are each valid alone but not together. The unknown
    // scene comes with a one-frame headless run, so it would end quickly if it were accepted.
    for (std::string bad : {"--frames 0", "--frames abc", "--seconds -1", "--world-width 0",
                            "--world-width 65", "--world-height 17", "--seed -5", "--seed 100000",
                            "--view-distance 0", "--scene nowhere --headless --frames 1",
                            "--script /no/such/file", "--frames 3 --seconds 2", "--bogus"}) {
        EXPECT_EQ(RunGameBinary(bad + " --data-dir " + dir.path().string()), 2) << bad;
    }
    // An unknown command is refused when the script is read, unlike a call to an unknown object,
    // which is only logged during the run.
    std::ofstream(dir / "bad.txt") << "1 dance\n";
    EXPECT_EQ(RunGameBinary("--headless --frames 1 --script " + (dir / "bad.txt").string() +
                            " --data-dir " + dir.path().string()),
              2);
}

TEST(CommandLineTest, ParsesTheGameOptions) {
    auto out = ParseCommandLine({"--headless", "--seconds", "3", "--scene", "main", "--survival",
                                 "--seed", "123", "--world-width", "4", "--world-height", "8",
                                 "--view-distance", "2.5"});
    ASSERT_TRUE(out.options);
    // Refers into out, which has to outlive it; the assertion above makes the dereference valid.
    const RunOptions& o = *out.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.survival);
    EXPECT_EQ(*o.seconds, 3.0);
    EXPECT_EQ(o.scene, "main");
    EXPECT_EQ(*o.seed, 123);
    EXPECT_EQ(*o.worldWidth, 4);
    EXPECT_EQ(*o.worldHeight, 8);
    EXPECT_FLOAT_EQ(*o.viewDistance, 2.5f);
    auto help = ParseCommandLine({"--help"});
    // Help yields no options, just as a stop on bad input would, so the exit code of 0 is what
    // marks it as a success.
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--data-dir"), std::string::npos);
}

} // namespace
