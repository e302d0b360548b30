// The desktop game in a real window under an X server, played with real pointer events (XTest):
// the window sees them as it sees a mouse, with the pointer locked to the view while playing and
// SDL's hidden pointer piling up every move. Each panel a player meets is answered with a click
// where a player would click, and none of those clicks reaches the world.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/PlayRun.h"
#include "tests/support/TempDir.h"

namespace {

// Places in a 1280 x 720 window (the interface at its full size), from the top left.
const std::string kSteps = R"([
  {"after": "World: the player stands in the world", "wait": 1.0, "do": "turn", "dx": 30, "dy": 0,
   "times": 30},
  {"do": "move", "x": 740, "y": 445, "wait": 0.3},
  {"do": "click", "wait": 0.3},
  {"do": "turn", "dx": 30, "dy": 0, "times": 30, "wait": 0.5},
  {"do": "wheel", "times": 3, "wait": 0.3},
  {"after": "showinhg itertrr", "wait": 3.6, "do": "turn", "dx": 20, "dy": -10, "times": 20},
  {"do": "move", "x": 1216, "y": 36, "wait": 0.3},
  {"do": "click", "wait": 0.3},
  {"do": "key", "key": "e", "wait": 1.0},
  {"do": "move", "x": 1096, "y": 126, "wait": 0.5},
  {"do": "click", "wait": 0.3},
  {"do": "move", "x": 640, "y": 493, "wait": 0.8},
  {"do": "click", "wait": 0.3},
  {"do": "wheel", "wait": 0.8},
  {"do": "turn", "dx": 0, "dy": 25, "times": 20, "wait": 0.3},
  {"do": "click", "wait": 0.5}
])";

TEST(RealPointerTest, ConsentAdAndItemsAreClosedByClicksThatNeverReachTheWorld) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v python3 >/dev/null 2>&1"))
        GTEST_SKIP() << "no xvfb-run or python3";
    TempDir dir;
    const std::filesystem::path steps = dir / "steps.json";
    std::ofstream(steps) << kSteps;
    const std::filesystem::path log = dir / "game.log", report = dir / "report.json";
    const std::string cmd =
        "xvfb-run -a -s '-screen 0 1280x720x24' python3 " BLOCKVALE_SOURCE_DIR
        "/tests/app/long/real_pointer.py " +
        log.string() + " " + steps.string() +
        " -- " BLOCKVALE_BINARY
        " --scene main --survival --ads fill --seconds 45 --seed 7 --world-width 4"
        " --world-height 4 --view-distance 3 --data-dir " +
        (dir / "data").string() + " --report " + report.string() + " > " +
        (dir / "driver.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string text = ReadWholeFile(log), driver = ReadWholeFile(dir / "driver.txt");
    if (code == 77) GTEST_SKIP() << driver;
    if (code == 3) GTEST_SKIP() << "no GL context: " << text;
    ASSERT_EQ(code, 0) << driver << text;

    const nlohmann::json r = nlohmann::json::parse(ReadWholeFile(report), nullptr, false);
    ASSERT_TRUE(r.is_object()) << text;
    EXPECT_EQ(r["logCounts"]["error"], 0) << text;
    const nlohmann::json prefs =
        nlohmann::json::parse(ReadWholeFile(dir / "data" / "preferences.json"), nullptr, false);
    EXPECT_EQ(prefs.value("PPAccept", 0), 1) << "Accept was clicked";
    EXPECT_EQ(r["ads"]["interstitialsShown"], 1) << text;

    // The hotbar rests behind a full-screen ad: the fourth wheel step counts only once the ad
    // was closed. Nothing broke or swung before it; the click after it, with the Items panel
    // closed and the pointer locked again, is the world's.
    size_t lastWheel = 0;
    for (size_t at = text.find("current slot"); at != std::string::npos;
         at = text.find("current slot", at + 1))
        lastWheel = at;
    int wheelSteps = 0;
    for (size_t at = text.find("current slot"); at != std::string::npos;
         at = text.find("current slot", at + 1))
        ++wheelSteps;
    EXPECT_EQ(wheelSteps, 4) << "the interstitial was closed\n" << text;
    for (const char* world : {"Playing AxeAnimation", "No hit within 3 units."}) {
        const size_t first = text.find(world);
        if (first != std::string::npos) {
            EXPECT_GT(first, lastWheel) << world << "\n" << text;
        }
    }
    EXPECT_TRUE(text.find("Playing AxeAnimation", lastWheel) != std::string::npos ||
                text.find("No hit within 3 units.", lastWheel) != std::string::npos)
        << "the last click broke or struck\n"
        << text;
}

} // namespace
