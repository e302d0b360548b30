/*
 * Starts the ad layer under different conditions and checks which of its parts come to life. The
 * memory check decides first: it switches on the objects of the facade and the overlay, or leaves
 * them off, and the wrapper starts the SDK and its units only after that. A test changes the
 * device, the build list or the network mode before StartGame, runs some frames, then reads the
 * singletons and the SDK's counters. The singletons and the log switch are global, so a second
 * start within one test goes through TearDown and SetUp.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "tests/game/ads/ad_layer_fixture.h"

using namespace engine;
using namespace QuillonPkg;

namespace {

using AdLayerStartupTest = AdLayerFixture;

TEST_F(AdLayerStartupTest, TheLowMemoryLimitIs2048MegabytesInclusive) {
    struct Case {
        int mb;
        bool adsOn;
    } cases[] = {{0, false}, {1024, false}, {2048, false}, {2049, true}, {8192, true}};
    for (const Case& c : cases) {
        // The framework has already called SetUp once, so each case begins by closing the start
        // before it; the framework's own TearDown closes the last one.
        TearDown();
        SetUp();
        // The detector's memory function reads this member when it is called, so it has to be set
        // before StartGame.
        memoryMB = c.mb;
        StartGame();
        RunFor(1.5);
        EXPECT_EQ(MyGlobalValues::isLowRam, !c.adsOn) << c.mb;
        // FindAny also finds objects that are switched off, which is what lets the low memory
        // cases read activeSelf here.
        EXPECT_EQ(scene->FindAny("PkgManager")->activeSelf(), c.adsOn) << c.mb;
        EXPECT_EQ(scene->FindAny("AdsLoadCanvas")->activeSelf(), c.adsOn) << c.mb;
        EXPECT_EQ(facade() != nullptr, c.adsOn) << c.mb;
        EXPECT_EQ(AdsLoadCanvas::Instance.Get() != nullptr, c.adsOn) << c.mb;
        EXPECT_EQ(AdSdk::stats().bannerVisible, c.adsOn) << c.mb;
        // The three requests are the banner, the interstitial and the rewarded video.
        EXPECT_EQ(AdSdk::stats().loadRequests, c.adsOn ? 3 : 0) << c.mb;
    }
}

TEST_F(AdLayerStartupTest, TheCheckRunsFirstWhereverTheLayerIsInTheScene) {
    // A builder that puts other objects (and a banner request) before the ad layer: the facade
    // still sees the check's verdict, because its object waits switched off for it.
    memoryMB = 1024;
    // The flag is static and may hold an earlier test's result; from false, only this start can
    // turn it true.
    MyGlobalValues::isLowRam = false;
    // This replaces the fixture's build list, so it must come before StartGame, which loads scene
    // 0.
    SceneManager::SetBuildList({{"splash", [](Scene& s) {
                                     s.CreateObject("Camera");
                                     s.CreateObject("Button")->AddComponent<AdsCall>()->isShowIntr =
                                         true;
                                     BuildAdLayer(s);
                                 }}});
    LogCapture log;
    StartGame();
    RunFor(2.0);
    EXPECT_TRUE(MyGlobalValues::isLowRam);
    EXPECT_EQ(facade(), nullptr);
    EXPECT_EQ(wrapper(), nullptr); // its object never came on, so the SDK was never started
    EXPECT_FALSE(log.Contains("PkgManager: the ad layer is starting"));
    EXPECT_EQ(AdSdk::stats().loadRequests, 0);
}

TEST_F(AdLayerStartupTest, TheSingletonsSurviveSceneLoadsAndDuplicatesGo) {
    StartGame();
    RunFor(1.5);
    PkgManager* p = facade();
    AdNetworkManager* w = wrapper();
    AdsLoadCanvas* o = AdsLoadCanvas::Instance.Get();
    ASSERT_TRUE(p && w && o);
    EXPECT_EQ(p->iAdsManager.Get(), w);
    Load("title");
    Step();
    Load("splash"); // the start scene again: a second facade, wrapper and overlay are made
    RunFor(1.5);
    EXPECT_EQ(facade(), p);
    EXPECT_EQ(wrapper(), w);
    EXPECT_EQ(AdsLoadCanvas::Instance.Get(), o);
    int facades = 0, overlays = 0, panels = 0;
    for (auto& obj : scene->objects()) {
        // Destroyed objects can still be in the list, and counting them would report duplicates
        // that are already on their way out.
        if (obj->destroyed()) continue;
        facades += obj->GetComponent<PkgManager>() != nullptr;
        overlays += obj->GetComponent<AdsLoadCanvas>() != nullptr;
        panels += obj->name == "PrivacyPolicy";
    }
    EXPECT_EQ(facades, 1);
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(AdSdk::stats().loadRequests, 3); // one SDK, one set of units
}

TEST_F(AdLayerStartupTest, TheFacadeFixesTheFrameRateKeepsTheScreenAwakeAndSwitchesTheLog) {
    StartGame();
    Step();
    EXPECT_EQ(Application::vSyncCount, 0);
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_EQ(Application::sleepTimeout, Application::kNeverSleep);
    EXPECT_TRUE(Log::Enabled());

    TearDown();
    SetUp();
    SceneManager::SetBuildList({{"splash", [](Scene& s) {
                                     BuildAdLayer(s);
                                     // Set while the facade's object is still switched off, so the
                                     // value is in place when the facade starts.
                                     s.FindAny("PkgManager")->GetComponent<PkgManager>()->showLogs =
                                         false;
                                 }}});
    StartGame();
    Step();
    // The fixture's TearDown switches the log on again, so later tests are not silenced.
    EXPECT_FALSE(Log::Enabled());
}

TEST_F(AdLayerStartupTest, WithoutAWrapperTheFacadeLogsAndShowsOnlyTheOverlay) {
    // The check switches on a facade of its own instead of the one with the wrapper.
    SceneManager::SetBuildList(
        {{"splash", [](Scene& s) {
              BuildAdLayer(s);
              SceneObject* lone = s.CreateObject("LoneFacade");
              // Switched off before the component is added, so the facade can't start until the
              // check switches its object on.
              lone->SetActive(false);
              lone->AddComponent<PkgManager>();
              // The detector now points at the lone object, so the layer's own facade and wrapper
              // stay off.
              s.FindAny("RamDetector")->GetComponent<RamDetector>()->pkgManager = lone->ref();
          }}});
    LogCapture log;
    StartGame();
    Step(2);
    EXPECT_TRUE(log.Contains("PkgManager: no AdNetworkManager instance at start"));
    ASSERT_TRUE(facade());
    facade()->ShowIntrstitial();
    facade()->ShowBanner();
    bool rewarded = false;
    facade()->ShowRewarded([&] { rewarded = true; });
    Step();
    EXPECT_TRUE(overlayShown());
    // The overlay stays for 1.5 s, so 1.6 s is just past its end.
    RunFor(1.6);
    EXPECT_FALSE(overlayShown());
    // The spelling must match the logged line letter for letter; otherwise this check would pass
    // whatever happened.
    EXPECT_FALSE(log.Contains("showinhg itertrr"));
    EXPECT_EQ(AdSdk::stats().loadRequests, 0);
}

TEST_F(AdLayerStartupTest, AFailedInitialisationMakesNoUnitsUntilABannerIsAskedFor) {
    LogCapture log;
    StartGame("off");
    RunFor(1.5);
    ASSERT_TRUE(wrapper());
    EXPECT_FALSE(wrapper()->adsEnabled());
    EXPECT_EQ(wrapper()->interstitial(), nullptr);
    EXPECT_EQ(wrapper()->rewarded(), nullptr);
    EXPECT_EQ(wrapper()->banner(), nullptr);
    EXPECT_TRUE(log.Contains("Ad network: the SDK could not start"));
    bool rewarded = false;
    wrapper()->ShowRewarded([&] { rewarded = true; });
    // With the SDK off the action is not kept, so it can't fire at some later video.
    EXPECT_FALSE(wrapper()->hasRewardCallback());
    wrapper()->ShowInterstitial();
    wrapper()->HideBanner();
    EXPECT_EQ(AdSdk::stats().loadRequests, 0);
    wrapper()->ShowBanner();
    EXPECT_NE(wrapper()->banner(), nullptr);
    // The one request is the banner's, made by the call above; the other two units still don't
    // exist.
    EXPECT_EQ(AdSdk::stats().loadRequests, 1);
}

TEST_F(AdLayerStartupTest, TheOverlayStartsSwitchedOff) {
    StartGame();
    Step();
    // overlayShown is also false when there is no overlay at all, so its existence is checked
    // first.
    ASSERT_TRUE(AdsLoadCanvas::Instance);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(scene->FindAny("AdsLoadCanvas")->GetComponent<Canvas>()->enabled());
}

} // namespace
