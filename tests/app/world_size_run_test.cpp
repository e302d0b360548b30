#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/PlayRun.h"
#include "tests/support/TempDir.h"

namespace {

// The view distance chosen in the menus, played through the binary and found again after a
// restart (the world's size, whose Huge world takes longer, is in tests/app/long).
class WorldSizeRunTest : public testing::Test {
  protected:
    PlayRunResult Play(const std::string& name, const std::string& script, double seconds,
                       const std::string& extra = "") {
        return PlayMainScene(dir.path(), name, script, seconds, extra, std::chrono::seconds(120));
    }
    TempDir dir;
};

TEST_F(WorldSizeRunTest, TheViewDistanceChangesAtOnceAndHoldsAfterARestart) {
    const PlayRunResult first = Play("view", R"(
10   call PauseMenu ChangeViewDistance
10.1 call PauseMenu ChangeViewDistance
)",
                                     11, " --world-width 4 --world-height 4");
    ASSERT_TRUE(first.report.is_object()) << first.log;
    EXPECT_EQ(first.report["world"]["viewDistance"], 8);
    // The longer view streams in: everything within it is built a second later.
    EXPECT_EQ(first.report["viewFill"]["share"], 1.0);

    const PlayRunResult again = Play("again", "", 1, " --world-width 4 --world-height 4");
    EXPECT_EQ(again.report["world"]["viewDistance"], 8);
    // The command line still wins for its run, without changing the kept choice.
    const PlayRunResult told = Play("told", "", 1, " --view-distance 3");
    EXPECT_EQ(told.report["world"]["viewDistance"], 3);
    EXPECT_EQ(Play("after", "", 1).report["world"]["viewDistance"], 8);
}

} // namespace
