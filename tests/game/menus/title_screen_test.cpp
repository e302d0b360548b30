#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/VirtualControls.h"
#include "engine/io/Preferences.h"
#include "engine/io/StorageFlush.h"
#include "engine/ui/Text.h"
#include "game/menus/Splash.h"
#include "game/menus/TitleScreenManager.h"
#include "game/scenes/SceneList.h"
#include "game/scenes/TitleLinks.h"
#include "tests/game/menus/MenuFixture.h"

using namespace engine;

namespace {

// The real splash and title scenes; the game scene is a stand-in, as only its arrival counts.
class TitleScreenTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        SceneManager::SetBuildList({{"splash", BuildSplashScene},
                                    {"title", BuildTitleScene},
                                    {"main", [](Scene& s) { s.CreateObject("Game"); }}});
        Application::SetURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Application::SetURLOpener({});
        MenuFixture::TearDown();
    }
    TitleScreenManager* LoadTitle() {
        SceneManager::LoadNow(*scene, 1);
        Step();
        return TitleScreenManager::Instance;
    }

    std::vector<std::string> opened;
};

TEST_F(TitleScreenTest, TheSplashWaitsFiveRealSecondsEvenWithTimeStopped) {
    SceneManager::LoadNow(*scene, 0);
    Time::timeScale = 0.0f;
    Step(299); // 4.98 s
    EXPECT_EQ(SceneManager::ActiveSceneName(), "splash");
    Step(3); // the fifth second, then the background load lands
    EXPECT_EQ(SceneManager::ActiveSceneName(), "title");
    EXPECT_TRUE(TitleScreenManager::Instance);
}

TEST_F(TitleScreenTest, StartShowsTheStoredCoinsAndFreesThePointer) {
    Preferences::SetInt("Coins", 41);
    VirtualControls::SetCursorLocked(true);
    TitleScreenManager* t = LoadTitle();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Coin_Text->text, "41");
    EXPECT_FALSE(VirtualControls::cursorLocked());
    t->UpdateCoins(7);
    EXPECT_EQ(Preferences::GetInt("Coins"), 7);
    EXPECT_EQ(t->Coin_Text->text, "7");
}

TEST_F(TitleScreenTest, WithoutACoinLabelNothingIsStored) {
    scene->CreateObject("Bare")->AddComponent<TitleScreenManager>();
    Step();
    EXPECT_FALSE(Preferences::HasKey("Coins"));
}

TEST_F(TitleScreenTest, PlayShowsTheLoadingPanelAndStartsTheGameTwoSecondsLater) {
    UseClassicStart();
    // A survival game first: Play afterwards is a normal game again.
    TitleScreenManager::isSurvivalMode = true;
    LoadTitle();
    EXPECT_FALSE(Shown("LoadingScreen"));
    Click("PlayButton");
    EXPECT_FALSE(TitleScreenManager::isSurvivalMode);
    EXPECT_TRUE(Shown("LoadingScreen"));
    RunFor(1.9);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "title");
    RunFor(0.2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "main");
    EXPECT_EQ(TitleScreenManager::Instance, nullptr);
}

// The quick start waits only for the loading panel to be drawn: the game scene is there on the
// next frame.
TEST_F(TitleScreenTest, WithTheQuickStartPlayStartsTheGameOnceThePanelIsDrawn) {
    LoadTitle();
    Click("PlayButton");
    // The panel is shown in the click's frame, which is drawn; the load lands at its end.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "main");
}

TEST_F(TitleScreenTest, ResetThenSurvivalCarriesBothFlagsIntoTheGame) {
    LoadTitle();
    EXPECT_FALSE(Shown("ResetNote"));
    Click("ResetSurvivalButton");
    EXPECT_TRUE(TitleScreenManager::IsresetSurvivalData);
    EXPECT_TRUE(Shown("ResetNote"));
    Click("PlaySurvivalButton");
    RunFor(2.1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "main");
    EXPECT_TRUE(TitleScreenManager::isSurvivalMode);
    EXPECT_TRUE(TitleScreenManager::IsresetSurvivalData); // for the inventory to read and clear
}

TEST_F(TitleScreenTest, LinkButtonsOpenTheirConfiguredAddresses) {
    TitleLinks& links = TitleLinks::Get();
    const TitleLinks saved = links;
    links.moreGames = "https://example.org/more";
    links.website = "--not-a-link";
    LoadTitle();
    LogCapture log;
    Click("MoreGamesButton");
    Click("WebsiteButton");
    links = saved;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/more"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1); // refused, not handed on
}

TEST_F(TitleScreenTest, QuitEndsTheApplication) {
    LoadTitle();
    Click("QuitButton");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(TitleScreenTest, ScriptCallsTakeTheirArgument) {
    TitleScreenManager* t = LoadTitle();
    LogCapture log;
    EXPECT_TRUE(t->CallMethod("LoadGame", MethodArgument::FromWord("true")));
    EXPECT_TRUE(TitleScreenManager::isSurvivalMode);
    t->CallMethod("LoadGame", MethodArgument::FromWord("0"));
    EXPECT_FALSE(TitleScreenManager::isSurvivalMode);
    // Text where a bool belongs: refused with a clear line, the mode kept.
    t->CallMethod("LoadGame", MethodArgument::FromWord("yes"));
    EXPECT_FALSE(TitleScreenManager::isSurvivalMode);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    t->CallMethod("UpdateCoins", MethodArgument::FromWord("15"));
    EXPECT_EQ(t->Coin_Text->text, "15");
    t->CallMethod("VisitURL", MethodArgument::FromWord("https://example.org/x"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/x"}));
}

} // namespace

namespace {

// A button's or a script's number becomes a whole count held to what the store can keep.
TEST_F(TitleScreenTest, UpdateCoinsHoldsAnyNumberToTheCountersRange) {
    TitleScreenManager* t = LoadTitle();
    ASSERT_TRUE(t);
    const struct {
        const char* given;
        int32_t stored;
    } cases[] = {
        {"1e20", 2147483647}, {"-1e20", -2147483647 - 1}, {"2147483648", 2147483647}, {"12.9", 12},
        {"-3.5", -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_TRUE(t->CallMethod("UpdateCoins", MethodArgument::FromWord(c.given)));
        EXPECT_EQ(Preferences::GetInt("Coins"), c.stored);
        EXPECT_EQ(t->Coin_Text->text, std::to_string(c.stored));
    }
}

} // namespace

namespace {

// Behind the browser's cover the splash waits for the player's tap before it counts.
TEST_F(TitleScreenTest, TheSplashCountsFromThePlayersArrival) {
    Application::awaitingPlayer = true;
    SceneManager::LoadNow(*scene, 0);
    Step(600);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "splash");
    Application::awaitingPlayer = false;
    Step(299);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "splash");
    Step(4);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "title");
}

// Where Quit cannot end the program (a browser tab) it saves, says so once what it saved is kept,
// and leads back to the title; the program goes on.
TEST_F(TitleScreenTest, WhereQuitCannotEndTheProgramItSavesAndSaysSo) {
    Application::canQuit = false;
    StorageFlush::Reset();
    StorageFlush::SetCopied(true);
    TitleScreenManager* title = LoadTitle();
    Preferences::SetInt("Coins", 5);
    Click("QuitButton");
    EXPECT_FALSE(Application::quitRequested());
    ASSERT_TRUE(title->QuitCard && title->QuitCard->activeSelf());
    EXPECT_EQ(title->QuitCardText->text, "Saving...");
    EXPECT_FALSE(Preferences::unsaved()) << "written";
    Step(5);
    EXPECT_EQ(title->QuitCardText->text, "Saving...") << "not yet kept";
    StorageFlush::CopyFinished(StorageFlush::BeginCopy(), true);
    Step();
    EXPECT_EQ(title->QuitCardText->text, "Saved. You can close this tab.");
    Click("QuitCardBackButton");
    EXPECT_FALSE(title->QuitCard->activeSelf());
    Application::canQuit = true;
    StorageFlush::Reset();
}

} // namespace
