#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

// Headless runs of the whole flow from the start scene on a small world. The taps land on the
// buttons' middles on the default 1280 x 720 screen: the title's Play at (254, 390), the pause
// menu's Quit to Title at (640, 217).
class SceneFlowRunTest : public testing::Test {
  protected:
    int Run(const std::string& script, const std::string& args) {
        std::ofstream(dir / "s.txt") << script;
        std::string cmd = std::string(BLOCKVALE_BINARY) +
                          " --headless --world-width 4 --world-height 4 --view-distance 3"
                          " --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                          " --report " + (dir / "r.json").string() + " " + args +
                          " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json Report() {
        std::ifstream in(dir / "r.json");
        return nlohmann::json::parse(in);
    }
    TempDir dir;
};

// A first start asks for consent over every screen; a tap on its Accept button clears the way.
const std::string kAcceptConsent = "3 touch begin 1 791 217\n3.1 touch end 1 791 217\n";

TEST_F(SceneFlowRunTest, TheTitlesPlayButtonLeadsFromTheSplashIntoAPlayableWorld) {
    ASSERT_EQ(
        Run(kAcceptConsent + "6 touch begin 0 254 447\n6.1 touch end 0 254 447\n", "--seconds 16"),
        0);
    nlohmann::json r = Report();
    EXPECT_EQ(r["scene"], "main");
    EXPECT_EQ(r["worldInitialized"], true);
    EXPECT_EQ(r["player"]["grounded"], true);
    EXPECT_EQ(r["logCounts"]["error"], 0);
}

TEST_F(SceneFlowRunTest, QuittingThroughThePauseMenuAndTheTitleKeepsTheWorldForTheNextStart) {
    ASSERT_EQ(Run(kAcceptConsent + "6 call TitleScreenManager LoadGame false\n"
                                   "14 key down escape\n14.1 key up escape\n"
                                   "15 touch begin 0 640 170\n15.1 touch end 0 640 170\n"
                                   "18 call TitleScreenManager QuitGame\n",
                  "--seconds 30"),
              0);
    nlohmann::json first = Report();
    EXPECT_EQ(first["scene"], "title");
    EXPECT_NEAR(first["gameTime"].get<double>(), 18.0, 0.05); // quit from the title
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "general.data"));

    ASSERT_EQ(Run("", "--scene main --seconds 14"), 0);
    nlohmann::json next = Report();
    EXPECT_EQ(next["world"]["fromSaveFile"], true);
    EXPECT_EQ(next["worldInitialized"], true);
}

TEST_F(SceneFlowRunTest, ACallWithTheWrongArgumentsIsLoggedAndSkipped) {
    ASSERT_EQ(Run("1 call TitleScreenManager LoadGame\n"
                  "1 call TitleScreenManager QuitGame now\n"
                  "1 call TitleScreenManager LoadGame maybe\n",
                  "--scene title --seconds 4"),
              0);
    nlohmann::json r = Report();
    EXPECT_EQ(r["scene"], "title"); // no game started, no quit
    EXPECT_NEAR(r["gameTime"].get<double>(), 4.0, 0.05);
    EXPECT_EQ(r["logCounts"]["error"], 3);
}

} // namespace
