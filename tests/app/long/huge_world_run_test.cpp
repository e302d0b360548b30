#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/PlayRun.h"
#include "tests/support/TempDir.h"

namespace {

// The world's size chosen on the new-world page with the keyboard, as a player would, and found
// again after a restart: a Huge world is a quarter of a gigabyte to make, save and load, a few
// seconds here and most of a minute under the sanitizers.
class HugeWorldRunTest : public testing::Test {
  protected:
    PlayRunResult Play(const std::string& name, const std::string& script, double seconds,
                       const std::string& extra = "") {
        return PlayMainScene(dir.path(), name, script, seconds, extra, std::chrono::seconds(300));
    }
    TempDir dir;
};

TEST_F(HugeWorldRunTest, AHugeNewWorldIsSavedAndLoadedAtItsSize) {
    const PlayRunResult first = Play("huge", R"(
10   key down escape
10.1 key up escape
10.2 key down down
10.3 key up down
10.4 key down down     # New World...
10.5 key up down
10.6 key down return
10.7 key up return
10.8 key down right    # from Small to Large
10.9 key up right
11   key down right    # and Huge
11.1 key up right
11.2 key down return   # chosen
11.3 key up return
11.4 key down down     # New World
11.5 key up down
11.6 key down return
11.7 key up return
)",
                                     18);
    ASSERT_TRUE(first.report.is_object()) << first.log;
    EXPECT_TRUE(ErrorLines(first.log).empty()) << first.log;
    EXPECT_EQ(first.report["world"]["width"], 64);
    EXPECT_EQ(first.report["world"]["height"], 16);
    EXPECT_TRUE(first.report["worldInitialized"]);
    EXPECT_NE(first.log.find("a new Huge world (64 x 16 chunks)"), std::string::npos);

    const PlayRunResult again = Play("again", "", 3);
    ASSERT_TRUE(again.report.is_object()) << again.log;
    EXPECT_TRUE(again.report["world"]["fromSaveFile"]);
    EXPECT_EQ(again.report["world"]["width"], 64);
    EXPECT_EQ(again.report["world"]["height"], 16);
}

} // namespace
