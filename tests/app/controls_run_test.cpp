#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

// The controls played through the binary on a small seeded world, each row of the controls
// table read back from the run report. Keys and the mouse act from 10 s, once the player stands
// on the ground; touches from 15 s, once the loading screen no longer covers the controls. Screen
// points are on the default 1280 x 720 screen, y up from the bottom.
class ControlsRunTest : public testing::Test {
  protected:
    nlohmann::json Play(const std::string& script, double seconds) {
        std::ofstream(dir / "s.txt") << script;
        const std::filesystem::path report = dir / "r.json";
        std::filesystem::remove(report);
        std::filesystem::remove_all(dir / "data");
        const std::string cmd = std::string(BLOCKVALE_BINARY) +
                                " --headless --scene main --seed 7 --world-width 4 --world-height 4"
                                " --view-distance 3 --seconds " +
                                std::to_string(seconds) + " --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "s.txt").string() + " --report " +
                                report.string() + " >" + (dir / "log.txt").string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(report);
        nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(r.is_discarded()) << script;
        EXPECT_EQ(r["logCounts"]["error"], 0) << script;
        return r;
    }

    static float Along(const nlohmann::json& r, int axis) {
        return r["player"]["position"][axis].get<float>();
    }

    TempDir dir;
};

// Where the player stands when nothing is pressed.
constexpr float kStartX = 32.0f, kStartZ = 32.0f;

TEST_F(ControlsRunTest, HotbarSlotsFollowTheWheelAndTheNumberKeys) {
    struct Case {
        const char* script;
        int slot;
    } cases[] = {
        {"10 wheel 1\n10.2 wheel 1\n", 2},
        {"10 wheel -1\n", 8}, // down from the first slot wraps to the last
        {"10 key down 9\n10.1 key up 9\n10.2 wheel 1\n", 0}, // and up from the last to the first
        {"10 key down 5\n10.1 key up 5\n", 4},
        {"10 key down 9\n10.1 key up 9\n10.2 key down 3\n10.3 key up 3\n", 2},
    };
    for (const Case& c : cases) {
        nlohmann::json r = Play(c.script, 11);
        EXPECT_EQ(r["hotbar"]["currentSlot"], c.slot) << c.script;
    }
}

TEST_F(ControlsRunTest, MouseTurnsTheBodyAndTiltsTheViewTheWayTheOptionSays) {
    // 0.14 degrees a pixel: 643 pixels are a quarter turn; the tilt stops at straight up/down.
    nlohmann::json right = Play("10 mouse move 643 0\n", 10.5);
    EXPECT_NEAR(right["player"]["yaw"].get<float>(), 90.0f, 0.5f);
    nlohmann::json up = Play("10 mouse move 0 800\n", 10.5);
    EXPECT_FLOAT_EQ(up["player"]["pitch"].get<float>(), -90.0f);
    nlohmann::json inverted =
        Play("9.5 call PauseMenu ToggleInvertMouse\n10 mouse move 0 800\n", 10.5);
    EXPECT_EQ(inverted["pauseMenu"]["invertMouse"], true);
    EXPECT_FLOAT_EQ(inverted["player"]["pitch"].get<float>(), 90.0f);

    // Turned right, W walks along +x, where D strafes unturned.
    nlohmann::json turnedWalk = Play("9.5 mouse move 643 0\n10 key down w\n10.3 key up w\n", 11);
    EXPECT_GT(Along(turnedWalk, 0), kStartX + 1.0f);
    EXPECT_NEAR(Along(turnedWalk, 2), kStartZ, 0.05f);
}

TEST_F(ControlsRunTest, EscapeHoldsMovementAndEHoldsItUntilPressedAgain) {
    const std::string walk = "10.5 key down w\n10.8 key up w\n";
    nlohmann::json paused = Play("10 key down escape\n10.1 key up escape\n" + walk, 11);
    EXPECT_EQ(paused["pauseMenu"]["paused"], true);
    EXPECT_FLOAT_EQ(Along(paused, 2), kStartZ);

    nlohmann::json inventory = Play("10 key down e\n10.1 key up e\n" + walk, 11);
    EXPECT_EQ(inventory["hotbar"]["inventoryOpen"], true);
    EXPECT_FLOAT_EQ(Along(inventory, 2), kStartZ);

    nlohmann::json closed =
        Play("10 key down e\n10.1 key up e\n10.2 key down e\n10.3 key up e\n" + walk, 11);
    EXPECT_EQ(closed["hotbar"]["inventoryOpen"], false);
    EXPECT_GT(Along(closed, 2), kStartZ + 1.0f);
}

TEST_F(ControlsRunTest, TouchMovesAndTurnsAtOnceAndItsButtonsDoTheirKeysWork) {
    // Left thumb pushes the stick forward while the right one drags the view 100 pixels right.
    nlohmann::json both = Play("15 touch begin 1 200 300\n15.05 touch move 1 200 400\n"
                               "15 touch begin 2 900 300\n15.1 touch move 2 950 300\n"
                               "15.2 touch move 2 1000 300\n"
                               "15.35 touch end 1 200 400\n15.35 touch end 2 1000 300\n",
                               15.5);
    EXPECT_NEAR(both["player"]["yaw"].get<float>(), 14.0f, 0.5f);
    EXPECT_GT(Along(both, 2), kStartZ + 1.0f);
    // A touch screen turns auto-jump on until the player chooses.
    EXPECT_EQ(both["pauseMenu"]["autoJump"], true);

    auto tap = [](double t, int x, int y) {
        const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
        return std::to_string(t) + " touch begin 3 " + at + std::to_string(t + 0.05) +
               " touch end 3 " + at;
    };
    nlohmann::json pause = Play(tap(15, 68, 565), 15.5);
    EXPECT_EQ(pause["pauseMenu"]["paused"], true);
    nlohmann::json inventory = Play(tap(15, 1212, 565), 15.5);
    EXPECT_EQ(inventory["hotbar"]["inventoryOpen"], true);
    // The first touch brings the buttons, and the hotbar moves clear of them: its fourth slot.
    nlohmann::json slot = Play(tap(15, 640, 500) + tap(15.2, 440, 64), 15.5);
    EXPECT_EQ(slot["hotbar"]["currentSlot"], 3);

    // The fly button, then the fly-up button held for a second: ten blocks up.
    nlohmann::json fly =
        Play(tap(15, 1096, 299) + "15.2 touch begin 4 981 299\n16.2 touch end 4 981 299\n", 16.3);
    EXPECT_EQ(fly["player"]["isFlying"], true);
    EXPECT_NEAR(fly["player"]["position"][1].get<float>(), 48.08f, 0.2f);
}

TEST_F(ControlsRunTest, AKeyboardLeavesAutoJumpOffAndTheOptionTurnsItOn) {
    nlohmann::json keys = Play("10 key down w\n10.1 key up w\n", 11);
    EXPECT_EQ(keys["pauseMenu"]["autoJump"], false);
    nlohmann::json chosen = Play("10 call PauseMenu ToggleAutoJump\n", 11);
    EXPECT_EQ(chosen["pauseMenu"]["autoJump"], true);
}

} // namespace
