// A short run of the frame-cost benchmark: the scripted path in a real (offscreen) window, so
// the benchmark and the report fields it reads keep working between the long runs of
// `make bench`.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

TEST(FrameBenchSmokeTest, TheScriptedPathReportsFrameIntervalsAfterTheFirstBuild) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    TempDir dir;
    auto out = dir / "frames.json";
    std::string cmd = std::string("python3 ") + BLOCKVALE_SOURCE_DIR +
                      "/bench/scenario/frame_bench.py " + BLOCKVALE_BINARY +
                      " --modes Fast --seconds 7 --width 320 --height 200 --display offscreen "
                      "--cores '' --json " +
                      out.string() + " >" + (dir / "log.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream logIn(dir / "log.txt");
    std::string log{std::istreambuf_iterator<char>(logIn), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    std::ifstream in(out);
    auto r = nlohmann::json::parse(in);
    ASSERT_EQ(r.size(), 1u) << log;
    const auto& fast = r[0];
    EXPECT_EQ(fast["mode"], "Fast");
    // The loading screen lifts within a fraction of a second; the rest of the run is measured, at
    // up to 60 frames a second.
    EXPECT_GT(fast["frames"].get<int>(), 10) << log;
    EXPECT_LT(fast["frames"].get<int>(), 60 * 7) << log;
    EXPECT_GT(fast["median"].get<double>(), 0.0);
    EXPECT_GE(fast["p99"].get<double>(), fast["median"].get<double>());
    EXPECT_GE(fast["worst"].get<double>(), fast["p99"].get<double>());
    EXPECT_GE(fast["over50"].get<int>(), 0);
    EXPECT_GT(fast["cpu"].get<double>(), 0.0);
}

} // namespace
