#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "tests/game/ads/ad_layer_fixture.h"

using namespace engine;
using namespace QuillonPkg;

namespace {

// The game as it stands a second and a half after start: the SDK is up and the banner, the
// interstitial and the rewarded video are loaded. `calls` is a button's AdsCall in the scene.
class AdRulesTest : public AdLayerFixture {
  protected:
    void Begin(bool adsRemovedBefore = false) {
        if (adsRemovedBefore) Preferences::SetInt("RemoveAds", 1);
        StartGame();
        RunFor(1.5);
        ASSERT_TRUE(wrapper() && wrapper()->adsEnabled());
        ASSERT_TRUE(wrapper()->interstitial()->IsAdReady());
        ASSERT_TRUE(wrapper()->rewarded()->IsAdReady());
        calls = scene->CreateObject("Buttons")->AddComponent<AdsCall>();
        Step();
    }
    bool bannerVisible() const { return AdSdk::stats().bannerVisible; }
    AdScreen* rewardedScreen() const {
        SceneObject* o = scene->FindAny("AdRewarded");
        return o ? o->GetComponent<AdScreen>() : nullptr;
    }

    AdsCall* calls = nullptr;
};

TEST_F(AdRulesTest, WithAdsRemovedARewardedVideoStillPlaysAndRaisesTheScore) {
    Begin();
    calls->RemoveAds();
    EXPECT_EQ(Preferences::GetInt("RemoveAds"), 1);
    calls->HandleRewarded();
    ASSERT_TRUE(rewardedScreen());
    rewardedScreen()->Advance(3.0f);
    Step(2);
    EXPECT_EQ(Preferences::GetInt("Score"), 1);
    EXPECT_EQ(AdSdk::stats().rewardsGranted, 1);
}

TEST_F(AdRulesTest, RemovingAdsHidesTheBannerAtOnceAndForGood) {
    Begin();
    ASSERT_TRUE(bannerVisible());
    calls->RemoveAds();
    EXPECT_FALSE(bannerVisible());
    calls->HandleBanner(true);
    RunFor(1.0);
    EXPECT_FALSE(bannerVisible());
    // And no interstitial either, from any road.
    calls->ShowInterstitial();
    wrapper()->AdsCallOnRepeat();
    RunFor(2.0);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(AdSdk::stats().interstitialsShown, 0);
}

TEST_F(AdRulesTest, WithAdsRemovedBeforeStartTheFirstBannerStillShowsUntilHidden) {
    Begin(true);
    EXPECT_TRUE(bannerVisible());
    calls->HandleBanner(false);
    EXPECT_FALSE(bannerVisible());
    calls->HandleBanner(true); // refused while ads are removed
    EXPECT_FALSE(bannerVisible());

    TearDown();
    SetUp();
    Begin(true);
    EXPECT_TRUE(bannerVisible());
    calls->RemoveAds();
    EXPECT_FALSE(bannerVisible());
}

TEST_F(AdRulesTest, APanelThatAsksForAnInterstitialShowsTheOverlayEveryTimeItOpens) {
    Begin();
    SceneObject* panel = scene->CreateObject("Panel");
    panel->SetActive(false);
    panel->AddComponent<AdsCall>()->isShowIntr = true;
    for (int opening = 1; opening <= 2; ++opening) {
        panel->SetActive(true);
        EXPECT_TRUE(overlayShown()) << opening;
        RunFor(0.9);
        EXPECT_TRUE(overlayShown());
        EXPECT_EQ(AdSdk::stats().interstitialsShown, opening - 1);
        RunFor(0.3); // the interstitial comes 1 s in
        EXPECT_EQ(AdSdk::stats().interstitialsShown, opening);
        EXPECT_TRUE(overlayShown());
        RunFor(0.4); // and the overlay goes 0.5 s after it
        EXPECT_FALSE(overlayShown());
        CloseAd();
        RunFor(1.0); // the next one is loaded
        panel->SetActive(false);
    }
    // A panel opened with nothing loaded still shows the overlay for its 1.5 s.
    wrapper()->interstitial()->ShowAd();
    Step();
    CloseAd();
    ASSERT_FALSE(wrapper()->interstitial()->IsAdReady());
    panel->SetActive(true);
    RunFor(1.4);
    EXPECT_TRUE(overlayShown());
    RunFor(0.2);
    EXPECT_FALSE(overlayShown());
}

TEST_F(AdRulesTest, TheRepeatingInterstitialComesAt120SecondsThenEvery90OnlyInTheGame) {
    Begin();
    Load("main");
    LogCapture log;
    auto shows = [&] {
        int n = 0;
        for (auto& [level, m] : log.lines) n += m == "showinhg itertrr";
        return n;
    };
    // The wrapper started on the first frame; each ad comes 1 s after its request.
    auto runTo = [&](double t) { RunFor(t - Time::time); };
    runTo(120.9);
    EXPECT_EQ(shows(), 0);
    runTo(121.2);
    EXPECT_EQ(shows(), 1);
    CloseAd();
    runTo(210.9);
    EXPECT_EQ(shows(), 1);
    runTo(211.2);
    EXPECT_EQ(shows(), 2);
    CloseAd();
    Load("title");
    RunFor(100.0); // 300 s passes on the title: nothing
    EXPECT_EQ(shows(), 2);
    EXPECT_EQ(AdSdk::stats().interstitialsShown, 2);
}

TEST_F(AdRulesTest, ARewardedRequestWithNothingLoadedLoadsAndGrantsNothing) {
    Begin();
    calls->HandleRewarded();
    ASSERT_TRUE(rewardedScreen());
    rewardedScreen()->Advance(3.0f);
    CloseAd();
    EXPECT_EQ(Preferences::GetInt("Score"), 1);
    // Closed: the next video is on its way but not there yet.
    ASSERT_TRUE(wrapper()->rewarded()->loading());
    calls->HandleRewarded();
    Step();
    EXPECT_EQ(rewardedScreen(), nullptr);
    EXPECT_EQ(Preferences::GetInt("Score"), 1);
    RunFor(0.6);
    ASSERT_TRUE(wrapper()->rewarded()->IsAdReady());
    calls->HandleRewarded();
    ASSERT_TRUE(rewardedScreen());
    // Left before the end: no reward.
    rewardedScreen()->Advance(1.0f);
    rewardedScreen()->Close();
    Step(2);
    EXPECT_EQ(Preferences::GetInt("Score"), 1);
}

TEST_F(AdRulesTest, TheLatestRewardActionReplacesTheOneBefore) {
    Begin();
    int first = 0, second = 0;
    wrapper()->ShowRewarded([&] { ++first; });
    CloseAd(); // advanced to its end: rewarded
    RunFor(0.6);
    wrapper()->ShowRewarded([&] { ++second; });
    CloseAd();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

} // namespace

namespace {

TEST_F(AdRulesTest, AScoreAtTheLargestValueStaysThere) {
    Preferences::SetInt("Score", 2147483647);
    AdsCall::GiveReward();
    EXPECT_EQ(Preferences::GetInt("Score"), 2147483647);
}

} // namespace
