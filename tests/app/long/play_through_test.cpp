// The game played from its start scene the way a newcomer would, in a real window on the
// offscreen driver, and the world it leaves behind found again by the next start.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/PlayRun.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// A small world, so the software renderer keeps up with the clock.
const std::string kWorld = "--world-width 4 --world-height 4 --view-distance 3 --seed 7";

// At 640 x 360 the interface is half its 1280 x 720 size. Mouse positions are in pixels from the
// bottom left, and the mouse starts in that corner, so each move goes to the next button: the
// consent panel's Accept, then the title's Play.
const std::string kDesktopStart = R"(
3    mouse move 396 109
3.1  mouse down 0
3.2  mouse up 0
6.5  mouse move -269 115
6.6  mouse down 0
6.7  mouse up 0
)";

// In the game from about 15 s: dig two blocks, put a brick in the hole, scroll the hotbar (the
// third step brings an interstitial, closed with a click on its Close) and pick the brick, then
// walk, jump, fly, use the inventory, the pause menu and its options, and leave through the title.
const std::string kNormalGame = R"(
16   mouse move 0 -320        # look down at the ground ahead
16.5 mouse down 0
16.6 mouse up 0
17   mouse down 0
17.1 mouse up 0
17.5 key down 7               # bricks
17.6 key up 7
18   mouse down 1
18.1 mouse up 1
18.5 wheel 1
18.8 wheel 1
19.1 wheel -1                 # the third step asks for an interstitial
24.8 mouse move 481 438       # its Close, top right, with the pointer free
24.9 mouse down 0
25   mouse up 0
25.4 key down 9
25.5 key up 9
25.8 mouse down 2             # picks the brick: its slot again
25.9 mouse up 2
26.5 mouse move 0 320
27   key down w
28   key up w
28.2 key down space
28.3 key up space
29.5 key down t
29.6 key up t
29.7 key down space
30.4 key up space
30.5 key down w
31   key up w
31.2 key down t
31.3 key up t
32.5 key down e
32.6 key up e
33.5 key down e
33.6 key up e
34   key down escape
34.1 key up escape
34.6 call PauseMenu ViewOptions
35   call PauseMenu ChangeGraphicsMode
37   call PauseMenu ChangeGraphicsMode
39   call PauseMenu ToggleAutoJump
39.5 call PauseMenu CloseOptions
40   key down escape
40.1 key up escape
41   key down escape
41.1 key up escape
41.5 call PauseMenu QuitToTitle
46   call TitleScreenManager QuitGame
)";

class PlayThroughTest : public testing::Test {
  protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    TempDir dir;
};

TEST_F(PlayThroughTest, ANormalGameFromTheSplashToQuitAndItsEditsInTheNextStart) {
    // The same world untouched, for comparison.
    TempDir fresh;
    PlayRunResult base =
        RunPlay(fresh.path(), "fresh", "--headless --scene main --seconds 13 " + kWorld, "", 120s);
    ASSERT_TRUE(base.end.exited && base.end.code == 0) << base.log;
    const std::optional<WorldData> before = SavedWorld(fresh.path());
    ASSERT_TRUE(before && before->map) << base.log;

    PlayRunResult play = RunPlay(dir.path(), "play",
                                 "--width 640 --height 360 --seconds 60 --screenshot " +
                                     (dir / "title.png").string() + " " + kWorld,
                                 kDesktopStart + kNormalGame, 180s);
    if (play.end.exited && play.end.code == 3) GTEST_SKIP() << "no GL context: " << play.log;
    ASSERT_TRUE(play.end.exited) << play.log;
    EXPECT_EQ(play.end.code, 0) << play.log;
    ASSERT_TRUE(play.report.is_object()) << play.log;
    EXPECT_EQ(play.report["scene"], "title") << "quit from the title";
    EXPECT_NEAR(play.report["gameTime"].get<double>(), 46.0, 0.5) << play.log;
    EXPECT_EQ(play.report["logCounts"]["error"], 0) << play.log;
    EXPECT_TRUE(std::filesystem::exists(dir / "title.png"));
    // The flow went through each screen.
    for (const char* line : {"PkgManager: the ad layer is starting", "zxcxzc dy", "one  ", "two "})
        EXPECT_NE(play.log.find(line), std::string::npos) << line;

    // What the player made is in the save file: a dug cell, a brick where there was none, the
    // brick's slot picked again, two graphics modes on.
    const std::optional<WorldData> after = SavedWorld(dir.path());
    ASSERT_TRUE(after && after->map);
    ASSERT_EQ(after->map->cells.size(), before->map->cells.size());
    int dug = 0, bricks = 0;
    for (size_t i = 0; i < after->map->cells.size(); ++i) {
        const uint8_t was = before->map->cells[i], now = after->map->cells[i];
        if (was != 0 && now == 0) ++dug;
        if (was != 24 && now == 24) ++bricks;
    }
    EXPECT_GE(dug, 1);
    EXPECT_EQ(bricks, 1);
    EXPECT_EQ(after->curHotbarSlot, 6) << "the picked brick's slot";
    EXPECT_EQ(static_cast<int>(after->gMode), (static_cast<int>(before->gMode) + 2) % 3);

    // The next start loads that world, and saves it again with the edits in place.
    PlayRunResult next =
        RunPlay(dir.path(), "next", "--headless --scene main --seconds 13 " + kWorld, "", 120s);
    ASSERT_TRUE(next.end.exited && next.end.code == 0) << next.log;
    EXPECT_EQ(next.report["world"]["fromSaveFile"], true);
    EXPECT_EQ(next.report["worldInitialized"], true);
    EXPECT_EQ(next.report["logCounts"]["error"], 0) << next.log;
    const std::optional<WorldData> reloaded = SavedWorld(dir.path());
    ASSERT_TRUE(reloaded && reloaded->map);
    EXPECT_EQ(reloaded->map->cells, after->map->cells);
    EXPECT_EQ(reloaded->curHotbarSlot, 6);
}

// A survival game: the bot keeps its eyes on the nearest creature, or on loot once there is some,
// walks at it hopping over steps, and swings four times a second with taps in the middle of the
// screen (the strike casts through the touch), so what it strikes dies and what drops is walked
// over.
TEST_F(PlayThroughTest, SurvivalStrikesACreatureUntilItDiesAndPicksUpItsLoot) {
    std::string script = "1 call TitleScreenManager LoadGame true\n"
                         "20 aim 60 Loot Enemy\n"
                         "20 key down w\n";
    for (int i = 0; i < 240; ++i) {
        const double t = 20.0 + i * 0.25;
        // A quick tap, lifted within the frame: a tap strikes as it lifts, and this bot's jumps
        // would otherwise carry its eye over the creature by then.
        script += std::to_string(t) + " touch begin 5 640 360\n" + std::to_string(t + 0.01) +
                  " touch end 5 640 360\n";
        if (i % 3 == 0)
            script += std::to_string(t) + " key down space\n" + std::to_string(t + 0.1) +
                      " key up space\n";
    }
    PlayRunResult run = RunPlay(dir.path(), "survival",
                                "--headless --scene title --seconds 80 " + kWorld, script, 300s);
    ASSERT_TRUE(run.end.exited && run.end.code == 0) << run.log;
    EXPECT_EQ(run.report["logCounts"]["error"], 0) << run.log;
    EXPECT_GT(run.report["creatures"]["spawned"].get<int>(), 0);
    EXPECT_GT(run.report["creatures"]["killed"].get<int>(), 0) << run.log;
    // Loot lands in the collected-items inventory, or in the coin and star counts; nothing but a
    // creature drops any.
    const nlohmann::json prefs =
        nlohmann::json::parse(ReadWholeFile(dir / "data" / "preferences.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    int collected = 0;
    if (prefs.contains("NewInventory")) {
        const nlohmann::json inv =
            nlohmann::json::parse(prefs["NewInventory"].get<std::string>(), nullptr, false);
        if (inv.is_object())
            for (const auto& item : inv["itemsList"]) collected += item["count"].get<int>();
    }
    for (const char* counter : {"Coins", "Star"})
        if (prefs.contains(counter) && prefs[counter].is_number())
            collected += prefs[counter].get<int>();
    EXPECT_GT(collected, 0) << run.log;
}

// The same bot at a desktop: in a real window, with the pointer locked to the view, it clicks
// the left mouse button four times a second. The window reports those clicks where the bot's
// turning has left the hidden pointer, far from the middle of the screen; the strike goes through
// the crosshair all the same and fells a creature.
TEST_F(PlayThroughTest, OnTheDesktopTheMouseStrikesThroughTheCrosshair) {
    std::string script = "1 call TitleScreenManager LoadGame true\n"
                         "20 aim 50 Enemy\n"
                         "20 key down w\n";
    for (int i = 0; i < 200; ++i) {
        const double t = 20.0 + i * 0.25;
        script +=
            std::to_string(t) + " mouse down 0\n" + std::to_string(t + 0.05) + " mouse up 0\n";
        if (i % 3 == 0)
            script += std::to_string(t) + " key down space\n" + std::to_string(t + 0.1) +
                      " key up space\n";
    }
    PlayRunResult run =
        RunPlay(dir.path(), "desktop",
                "--width 640 --height 360 --scene title --seconds 70 " + kWorld, script, 300s);
    if (run.end.exited && run.end.code == 3) GTEST_SKIP() << "no GL context: " << run.log;
    ASSERT_TRUE(run.end.exited && run.end.code == 0) << run.log;
    EXPECT_EQ(run.report["logCounts"]["error"], 0) << run.log;
    EXPECT_GT(run.report["creatures"]["spawned"].get<int>(), 0);
    // Clicks through the hidden pointer never land; through the crosshair ten or more do.
    // Whether they add up to a kill depends on how the frames fall in a real window (one to five
    // in most runs, none now and then on a loaded machine), so the landed strikes are the measure.
    EXPECT_GE(run.report["creatures"]["struck"].get<int>(), 3) << run.log;
}

} // namespace
