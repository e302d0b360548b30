// `make play` on a machine without a display: the demo on the offscreen driver.
#include <string>

#include <gtest/gtest.h>

#include "tests/app/PlayRun.h"
#include "tests/support/TempDir.h"

namespace {

// Runs scripts/play.sh through the shell with both display variables removed, then judges the demo
// by its exit status, its printed output and the files it left in DEMO_DIR.
TEST(PlayDemoTest, WithoutADisplayTheDemoLeavesAPictureAndAReportAndSaysWhere) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "30 s of wall time for a script the play-through already runs sanitized";
#endif
    TempDir dir;
    const auto demo = dir / "demo";
    const auto out = dir / "out.txt";
    const std::string cmd = "cd " + std::string(BLOCKVALE_SOURCE_DIR) +
                            " && env -u DISPLAY -u WAYLAND_DISPLAY DEMO_DIR=" + demo.string() +
                            " BLOCKVALE_BIN=" + std::string(BLOCKVALE_BINARY) +
                            " scripts/play.sh >" + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string said = ReadWholeFile(out);
    // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
    // 256, and WEXITSTATUS means something only once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status)) << said;
    ASSERT_EQ(WEXITSTATUS(status), 0) << said << ReadWholeFile(demo / "demo.log");
    EXPECT_NE(said.find("Report:     " + (demo / "demo-report.json").string()), std::string::npos)
        << said;
    // With exceptions turned off, an empty or malformed report parses to a discarded value, which
    // the is_object() check turns into a plain failure.
    const nlohmann::json report =
        nlohmann::json::parse(ReadWholeFile(demo / "demo-report.json"), nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["logCounts"]["error"], 0) << ReadWholeFile(demo / "demo.log");
    // Skipping only here keeps the exit status and report checks above in force for headless runs;
    // the scene checks below are skipped along with the picture's.
    if (said.find("runs headless") != std::string::npos)
        GTEST_SKIP() << "no GL context on the offscreen driver: no picture to look for";
    EXPECT_NE(said.find("Screenshot: " + (demo / "demo.png").string()), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(demo / "demo.png"), 10000u);
    // The scripted player reached the world.
    EXPECT_EQ(report["scene"], "main");
    EXPECT_EQ(report["worldInitialized"], true);
}

} // namespace
