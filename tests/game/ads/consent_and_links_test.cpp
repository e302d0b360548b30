/*
 * Checks the privacy panel, the outgoing links, the second splash and the reading of the ad
 * settings. The consent tests run the whole ad layer: an answer goes from a button or a direct
 * call to the panel's canvas and the preferences, and links end up in the fixture's list instead
 * of a browser. The settings tests need no scene; they write files into a temporary folder, load
 * them and compare the values and the number of warnings.
 */
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/ads/TesmarSplash.h"
#include "tests/game/ads/ad_layer_fixture.h"

using namespace engine;
using namespace QuillonPkg;

namespace {

class ConsentTest : public AdLayerFixture {
  protected:
    // Looked up afresh on each call, so no pointer to a panel outlives a restart or a scene load.
    PrivacyPolicy* policy() const { return scene->FindComponentOfType<PrivacyPolicy>(true); }
    // False also when there is no panel yet, as before the first start.
    bool panelShown() const { return policy() && policy()->panelCanvas->enabled(); }
    // Quits as the game does (the preferences are written) and starts again in the same
    // folder.
    void Restart() {
        // Saving must come before TearDown, which points the preferences at another path. The
        // folder is a member of the fixture, so it outlives TearDown and SetUp finds the saved
        // file in it.
        Preferences::Save();
        TearDown();
        SetUp();
    }
};

TEST_F(ConsentTest, TheFirstStartAsksAndAnAcceptanceIsRememberedAcrossARestart) {
    StartGame();
    EXPECT_FALSE(panelShown()); // decided before the first frame, never shown before it
    Step();
    EXPECT_TRUE(panelShown());
    ASSERT_TRUE(scene->FindAny("AcceptButton"));
    policy()->Accept();
    EXPECT_FALSE(panelShown());
    // Kept across the start scene's move on to the title.
    Load("title");
    Step();
    EXPECT_FALSE(panelShown());

    Restart(); // the same folder, a fresh scene and preferences read back from the file
    StartGame();
    Step();
    EXPECT_FALSE(panelShown());
}

TEST_F(ConsentTest, ThePanelsButtonsAnswerIt) {
    Input::SetScreenSize({1280, 720});
    // AcceptButton comes last: each pass deletes the stored answer first, so in the other order
    // the final check on PPAccept would find it gone.
    for (const char* button : {"PolicyButton", "AcceptButton"}) {
        Preferences::DeleteKey("PPAccept");
        // The first pass has no panel and starts the game; the second reuses that panel by
        // switching its canvas on again.
        if (policy())
            policy()->panelCanvas->SetEnabled(true); // asked again, as at the next start
        else
            StartGame();
        Step();
        ASSERT_TRUE(panelShown());
        const glm::vec2 at =
            scene->FindAny(button)->GetComponent<RectTransform>()->screenRect().center();
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, true);
        // Press and release fall in separate frames, so the interface sees the button go down and
        // then up over the same spot.
        Step();
        Input::SetMouseButton(0, false);
        Step();
        EXPECT_FALSE(panelShown()) << button;
    }
    // Two buttons were clicked but one link was opened: accepting opens none.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Preferences::GetInt("PPAccept"), 1);
}

TEST_F(ConsentTest, OpeningThePolicyHidesThePanelForThisRunOnly) {
    StartGame();
    Step();
    policy()->PP();
    EXPECT_FALSE(panelShown());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], MyGlobalValues::ppLink);
    // Reading the policy does not count as accepting it.
    EXPECT_NE(Preferences::GetInt("PPAccept"), 1);
    Load("splash"); // the next start asks again
    Step();
    Load("title");
    Step();
    EXPECT_FALSE(panelShown()); // one panel per run, already answered
}

TEST_F(ConsentTest, TheStoreLinksGoToTheConfiguredPagesAndThisAppsOwn) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the scene loads.
    std::ofstream(dir_ / "ads.json") << R"({"moreGamesLink": "https://store.example/dev/7",
                                           "privacyPolicyLink": "https://example.org/pp"})";
    // Loaded directly because StartGame would overwrite ads.json with its own settings.
    SceneManager::LoadNow(*scene, 0);
    Step();
    // The identifier is global and the fixture doesn't restore it, so the test puts the old one
    // back itself.
    const std::string oldId = Application::identifier;
    Application::identifier = "org.example.blocks";
    AdsCall* calls = scene->CreateObject("Buttons")->AddComponent<AdsCall>();
    calls->MoreGames();
    calls->RateUs();
    calls->PrivacyPolicy();
    Application::identifier = oldId;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/dev/7",
                                                "market://details?id=org.example.blocks",
                                                "https://example.org/pp"}));
}

TEST_F(ConsentTest, TheSecondSplashLoadsTheMenuSceneAfterFiveSeconds) {
    scene->CreateObject("Splash")->AddComponent<TesmarPkg::Splash>();
    // 4.9 s and one more frame stay short of the five seconds; the 0.2 s below goes past them, and
    // the last two frames let the scene change take effect.
    RunFor(4.9);
    Step();
    EXPECT_NE(SceneManager::ActiveSceneName(), "Menu");
    RunFor(0.2);
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}

TEST(AdSettingsTest, TheFileSetsKeysIdsLinksAndTheNetworkAndBadValuesFallBack) {
    TempDir dir;
    {
        // Good and bad values are mixed on purpose: a rate of 7 and a length given as a word are
        // refused, while their neighbours still load.
        std::ofstream(dir / "ads.json") << R"({"appKey": "k1", "bannerId": "b1",
            "interstitialId": "i1", "rewardedId": "r1", "fillRate": 0.25, "latency": 2,
            "failureRate": 7, "rewardedLength": "long", "moreGamesLink": ""})";
    }
    LogCapture log;
    AdSettings s = AdSettings::Load(dir / "ads.json");
    EXPECT_EQ(s.appKey, "k1");
    EXPECT_EQ(s.bannerId, "b1");
    EXPECT_EQ(s.interstitialId, "i1");
    EXPECT_EQ(s.rewardedId, "r1");
    EXPECT_FLOAT_EQ(s.simulation.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.simulation.latency, 2.0f);
    // Compared with a fresh AdSettings rather than fixed numbers, so the defaults can change
    // without touching the test.
    const AdSettings defaults;
    EXPECT_EQ(s.simulation.failureRate, defaults.simulation.failureRate);
    EXPECT_EQ(s.simulation.rewardedLength, defaults.simulation.rewardedLength);
    EXPECT_EQ(s.moreGamesLink, MyGlobalValues::kDefaultMoreGamesLink);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);

    // The placeholder without a file; a damaged file is logged and left alone.
    EXPECT_EQ(AdSettings::Load(dir / "none.json").appKey, "YOUR_AD_UNIT_ID");
    { std::ofstream(dir / "bad.json") << "{\"appKey\": "; }
    EXPECT_EQ(AdSettings::Load(dir / "bad.json").interstitialId, "YOUR_AD_UNIT_ID");
    // Three warnings from the first file and one from the damaged one; the missing file adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(std::filesystem::exists(dir / "bad.json"));
}

// Whatever stands in the file's place, the start goes on with the defaults and one line.
TEST(AdSettingsTest, AFileOfAnyKindOrShapeGivesTheDefaultsWithOneLine) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    // A plain open for reading on a fifo waits for a writer, so a loader that simply opened it
    // would hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The link points to itself, so following it ends in an error.
    std::filesystem::create_symlink("loop", dir / "loop");
    {
        std::ofstream big(dir / "big");
        // The value alone fills the size limit, and the 14 characters around it push the file
        // over.
        big << "{\"appKey\": \"" << std::string(AdSettings::kMaxFileBytes, 'k') << "\"}";
        std::ofstream deep(dir / "deep");
        // Well-formed JSON with a usable appKey, but 5000 arrays deep. Getting the default key
        // shows that the whole file is dropped, not just the deep part.
        deep << "{\"appKey\": \"k\", \"x\": " << std::string(5000, '[') << std::string(5000, ']')
             << "}";
    }
    for (const char* name : {"folder", "fifo", "loop", "big", "deep"}) {
        // A new capture for each file keeps the counts apart.
        LogCapture log;
        const AdSettings s = AdSettings::Load(dir / name);
        EXPECT_EQ(s.appKey, "YOUR_AD_UNIT_ID") << name;
        // Together with the next check: one line in all, and it is a warning.
        EXPECT_EQ(log.lines.size(), 1u) << name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << name;
    }
    // Nesting the settings' own size is fine.
    { std::ofstream(dir / "nested") << R"({"appKey": "k2", "notes": {"a": [[1], {"b": []}]}})"; }
    EXPECT_EQ(AdSettings::Load(dir / "nested").appKey, "k2");
}

// Each row gives the state expected after one mode. "fail" sets the failure rate to 1 and leaves
// the fill rate at 0.5, "off" changes just the availability, and an unknown word returns false and
// changes nothing.
TEST(AdSettingsTest, TheCommandLineModes) {
    struct Case {
        const char* mode;
        bool ok, available;
        float fill, failure;
    } cases[] = {{"fill", true, true, 1, 0},
                 {"fail", true, true, 0.5f, 1},
                 {"off", true, false, 0.5f, 0.25f},
                 {"sometimes", false, true, 0.5f, 0.25f}};
    for (const Case& c : cases) {
        AdSettings s;
        // Neither starting value is 0 or 1, the values the modes set, so an untouched rate can be
        // told from a changed one.
        s.simulation.fillRate = 0.5f;
        s.simulation.failureRate = 0.25f;
        EXPECT_EQ(s.ApplyMode(c.mode), c.ok) << c.mode;
        EXPECT_EQ(s.simulation.available, c.available) << c.mode;
        EXPECT_EQ(s.simulation.fillRate, c.fill) << c.mode;
        EXPECT_EQ(s.simulation.failureRate, c.failure) << c.mode;
    }
}

} // namespace
