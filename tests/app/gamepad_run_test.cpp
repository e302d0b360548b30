/*
 * Plays the game binary from timed scripts of controller and keyboard input, then checks the run's
 * JSON report, its log and the world it saved. Each test hands its script to Play, which goes
 * through RunPlay with the same small world, and reads the result once the run is over. Menu and
 * focus state is seen as it stands at the end, so a script has to leave the game in the state
 * under test.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/PlayRun.h"
#include "tests/support/TempDir.h"

namespace {

// A game played with a controller: the script plugs in SDL's virtual pad, so its presses take the
// path a real pad's do, through SDL's game-controller layer. A small seeded world, the player on
// the ground from 10 s.
class GamepadRunTest : public testing::Test {
  protected:
    // The value of seconds has to lie past the script's last line, or the final presses never
    // happen: the first script ends at 16.1 and runs for 17.
    PlayRunResult Play(const std::string& name, const std::string& script, double seconds) {
        return RunPlay(
            dir.path(), name,
            std::string("--headless --scene main --seed 7 --world-width 4 --world-height 4"
                        " --view-distance 3 --seconds ") +
                std::to_string(seconds),
            script, std::chrono::seconds(120));
    }
    // Made anew for each test, so a save from one test never reaches another.
    TempDir dir;
};

// Walked distances are measured from here, so these values hold only for the world that the
// arguments in Play make.
constexpr float kStartX = 32.0f, kStartZ = 32.0f;

TEST_F(GamepadRunTest, WalksJumpsBreaksAndWorksThePauseMenu) {
    // The order matters: the view tilts down before the trigger is pulled so that the crosshair is
    // on the ground, and walking, jumping and breaking come before Start, after which the stick
    // and A work the menu.
    const PlayRunResult r = Play("pad", R"(
1    pad attach
10   pad axis lefty -1       # the stick pushed forward (devices count up as negative)
10.6 pad axis lefty 0
11   pad down a              # jump
11.1 pad up a
12   pad axis righty 1       # look down at the ground
12.6 pad axis righty 0
13   pad axis righttrigger 1 # break what the crosshair is on
13.2 pad axis righttrigger 0
14   pad down start          # the pause menu, focus on Resume
14.1 pad up start
14.5 pad down dpdown         # to Options
14.6 pad up dpdown
15   pad down a              # the options page, focus on its first row
15.1 pad up a
15.5 pad axis lefty 1        # the stick moves the focus too: down to Music
15.6 pad axis lefty 0
16   pad down a              # music off
16.1 pad up a
)",
                                 17);
    // Ends the test when there is no usable report, since the lookups below throw on anything but
    // an object.
    ASSERT_TRUE(r.report.is_object()) << r.log;
    EXPECT_TRUE(ErrorLines(r.log).empty()) << r.log;
    const nlohmann::json& p = r.report["player"];
    EXPECT_TRUE(r.report["gamepad"]["connected"]);
    EXPECT_EQ(r.report["gamepad"]["name"], "Virtual pad");
    // Height is left out, so the jump adds nothing to the distance.
    const float walked = std::hypot(p["position"][0].get<float>() - kStartX,
                                    p["position"][2].get<float>() - kStartZ);
    EXPECT_GT(walked, 2.0f);
    EXPECT_GE(p["jumps"].get<int>(), 1);
    EXPECT_GT(p["pitch"].get<float>(), 20.0f); // looking down
    EXPECT_GE(r.report["hotbar"]["blocksBroken"].get<int>(), 1);
    const nlohmann::json& menu = r.report["pauseMenu"];
    // One opening and still paused means the A presses inside the menu did not close it.
    EXPECT_EQ(menu["timesOpened"], 1);
    EXPECT_TRUE(menu["paused"]);
    EXPECT_TRUE(menu["options"]);
    EXPECT_FALSE(menu["music"]);
    EXPECT_EQ(r.report["uiFocus"]["focused"], "MusicButton");
    EXPECT_TRUE(r.report["uiFocus"]["frameShown"]);
    // The save written at quit holds the option.
    const std::optional<WorldData> saved = SavedWorld(dir.path());
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->music);
}

TEST_F(GamepadRunTest, APadPluggedInMidGameWorksAtOnceAndOnePulledOutPauses) {
    // The run goes on for half a second after the detach, so the pause has time to reach the
    // report.
    const PlayRunResult r = Play("plug", R"(
10.5 pad attach
10.6 pad axis leftx 1      # strafe right at once
11.2 pad axis leftx 0
11.5 pad down b            # B is flying down; on foot it does nothing
11.6 pad up b
12   pad detach
)",
                                 12.5);
    ASSERT_TRUE(r.report.is_object()) << r.log;
    EXPECT_GT(r.report["player"]["position"][0].get<float>(), kStartX + 2.0f);
    EXPECT_FALSE(r.report["gamepad"]["connected"]);
    EXPECT_TRUE(r.report["pauseMenu"]["paused"]);
    // The one opening is the detach's; the press of B opened nothing.
    EXPECT_EQ(r.report["pauseMenu"]["timesOpened"], 1);
    EXPECT_NE(r.log.find("disconnected; pausing"), std::string::npos);
}

} // namespace

namespace {

TEST_F(GamepadRunTest, TheKeyboardWorksTheMenusAPageAtATime) {
    const PlayRunResult r = Play("keys", R"(
10   key down escape   # the menu opens, its frame on Resume
10.1 key up escape
10.3 key down down
10.4 key up down
10.6 key down return   # Options
10.7 key up return
11   key down tab      # Tab walks in reading order: Graphics, then Music
11.1 key up tab
11.3 key down return
11.4 key up return
11.6 key down backspace # one page back, not out of the menu
11.7 key up backspace
)",
                                 12);
    ASSERT_TRUE(r.report.is_object()) << r.log;
    const nlohmann::json& menu = r.report["pauseMenu"];
    EXPECT_TRUE(menu["paused"]);
    EXPECT_FALSE(menu["options"]);
    EXPECT_FALSE(menu["music"]);
    // Going back puts the focus on Resume, not on the Options button that led to the page.
    EXPECT_EQ(r.report["uiFocus"]["focused"], "ResumeButton");
    // The two Returns, on Options and on Music; Escape, the arrow, Tab and Backspace are not
    // counted.
    EXPECT_EQ(r.report["uiFocus"]["presses"], 2);
}

} // namespace
