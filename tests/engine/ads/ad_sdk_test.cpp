/*
 * Runs the ad SDK against its simulated network in a test scene whose time moves only when a test
 * calls Step or RunFor, so latencies, countdowns and video lengths can be checked on either side
 * of their limits. A test usually starts the SDK, creates a unit, hooks listeners to it, loads,
 * lets the latency pass, then shows and closes the ad through the unit's screen. AdSdk is reached
 * through static calls and its state is shared, so the fixture resets it before and after each
 * test. Results are read from the listeners, the unit's own state and the SDK's running
 * statistics.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdSdk.h"
#include "engine/ads/BannerAdUnit.h"
#include "engine/ads/FullscreenAdUnit.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// The SDK in a scene of its own, with a quick network (0.5 s) that answers as each test says.
class AdSdkTest : public SceneFixture {
  protected:
    // The fixed screen size gives the banner and button checks known coordinates. A test that
    // changes sim later must pass it to AdSdk::Configure again, as the tests below do.
    void SetUp() override {
        SceneFixture::SetUp();
        Input::SetScreenSize({1280, 720});
        AdSdk::Reset();
        sim.latency = 0.5f;
        sim.closeDelay = 2.0f;
        sim.rewardedLength = 3.0f;
        AdSdk::Configure(sim);
    }
    // The SDK is reset while the scene still exists, the reverse of the order in SetUp.
    void TearDown() override {
        AdSdk::Reset();
        SceneFixture::TearDown();
    }
    // Waits 0.6 s, the 0.5 s latency and a margin; the loads below use the same wait. A failed
    // ASSERT leaves only this helper, so the calling test would still run on.
    void StartSdk() {
        AdSdk::Init("key");
        RunFor(0.6);
        ASSERT_TRUE(AdSdk::initialized());
    }
    // Records every listener call of a full-screen unit as one word each.
    void Record(FullscreenAdUnit& u) {
        // The listeners capture the fixture, which outlives the units because those are locals of
        // the test bodies. Both kinds of failure write lastError, and a success does not clear it.
        // Rewards are not recorded here; the rewarded test counts them itself.
        u.OnAdLoaded.Add([this](const AdInfo&) { events.push_back("loaded"); });
        u.OnAdLoadFailed.Add([this](const AdError& e) {
            events.push_back("loadFailed");
            lastError = e;
        });
        u.OnAdDisplayed.Add([this](const AdInfo&) { events.push_back("displayed"); });
        u.OnAdDisplayFailed.Add([this](const AdInfo&, const AdError& e) {
            events.push_back("displayFailed");
            lastError = e;
        });
        u.OnAdClosed.Add([this](const AdInfo&) { events.push_back("closed"); });
    }

    AdSimulation sim;
    std::vector<std::string> events;
    AdError lastError;
};

TEST_F(AdSdkTest, InitialisationIsReportedOnALaterFrameAfterTheLatency) {
    int completed = 0, failed = 0;
    AdSdk::AddInitializationCompletedListener([&](const AdSdkConfiguration&) { ++completed; });
    AdSdk::AddInitializationFailedListener([&](const AdError&) { ++failed; });
    AdSdk::Init("key");
    EXPECT_EQ(completed, 0); // never inside the call
    // 0.4 s is still short of the 0.5 s latency; the next 0.2 s bring the total to 0.6 s and past
    // it.
    RunFor(0.4);
    EXPECT_EQ(completed, 0);
    RunFor(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(AdSdk::initialized());
}

TEST_F(AdSdkTest, ASwitchedOffNetworkFailsInitialisationAndEveryLoad) {
    sim.available = false;
    AdSdk::Configure(sim);
    AdError error;
    AdSdk::AddInitializationFailedListener([&](const AdError& e) { error = e; });
    AdSdk::Init("key");
    RunFor(0.6);
    EXPECT_FALSE(AdSdk::initialized());
    EXPECT_EQ(error.code, ad_error::kUnavailable);

    auto unit = InterstitialAdUnit::Create("i");
    Record(*unit);
    unit->LoadAd();
    RunFor(0.6);
    EXPECT_EQ(events, std::vector<std::string>{"loadFailed"});
    EXPECT_EQ(AdSdk::stats().loadFailures, 1);
}

TEST_F(AdSdkTest, InterstitialLifeCycle) {
    StartSdk();
    auto unit = InterstitialAdUnit::Create("inter-1");
    Record(*unit);
    EXPECT_FALSE(unit->IsAdReady());
    unit->LoadAd();
    unit->LoadAd(); // a second load while one is in flight asks for nothing more
    EXPECT_TRUE(unit->loading());
    RunFor(0.6);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(unit->IsAdReady());
    EXPECT_EQ(AdSdk::stats().loadRequests, 1);

    // The unit counts as showing as soon as ShowAd returns, but the listener is checked one frame
    // later.
    unit->ShowAd();
    ASSERT_TRUE(unit->showing());
    EXPECT_FALSE(unit->IsAdReady()); // used up: the next show needs a new load
    Step();
    EXPECT_EQ(events.back(), "displayed");
    EXPECT_EQ(AdSdk::stats().interstitialsShown, 1);

    // The close button appears once the countdown is over; closing before does nothing.
    AdScreen* screen = unit->screen();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->closeButton->activeSelf());
    screen->Close();
    Step();
    EXPECT_TRUE(unit->showing());
    // Passes the 2.0 s closeDelay. The earlier Close has to leave no trace: the ad is still up,
    // and it takes a second Close to end it.
    RunFor(2.1);
    ASSERT_TRUE(unit->screen());
    EXPECT_TRUE(unit->screen()->closeButton->activeSelf());
    unit->screen()->Close();
    Step(2);
    EXPECT_FALSE(unit->showing());
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(scene->FindAny("AdInterstitial"), nullptr);
}

TEST_F(AdSdkTest, TheCloseButtonIsPressedLikeAnyOther) {
    StartSdk();
    auto unit = InterstitialAdUnit::Create("i");
    Record(*unit);
    unit->LoadAd();
    RunFor(0.6);
    unit->ShowAd();
    RunFor(2.1);
    ASSERT_TRUE(unit->screen());
    // The middle of the button in screen coordinates, taken after the countdown has made it
    // active.
    const glm::vec2 at =
        unit->screen()->closeButton->GetComponent<RectTransform>()->screenRect().center();
    Input::SetMousePosition(at);
    // Press and release fall on different frames, so the input is seen going down and then up;
    // both set before one Step would leave no press to see.
    Input::SetMouseButton(0, true);
    Step();
    Input::SetMouseButton(0, false);
    Step(2);
    EXPECT_FALSE(unit->showing());
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdSdkTest, ShowFailsWithNothingLoadedOrWhileAnotherAdCoversTheScreen) {
    StartSdk();
    auto first = InterstitialAdUnit::Create("a");
    auto second = RewardedAdUnit::Create("b");
    // Only the second unit is recorded, so the first one's loaded and displayed calls cannot get
    // in among the events checked below.
    Record(*second);
    second->ShowAd();
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"displayFailed"});
    EXPECT_EQ(lastError.code, ad_error::kNotReady);

    first->LoadAd();
    second->LoadAd();
    RunFor(0.6);
    first->ShowAd();
    second->ShowAd();
    Step();
    EXPECT_EQ(events.back(), "displayFailed");
    EXPECT_EQ(lastError.code, ad_error::kAnotherShowing);
    EXPECT_TRUE(second->IsAdReady()); // still there for later
}

// The rows run from a full fill without failures, through no fill, to a failure rate of 1, which
// wins even though the fill rate is 1 as well.
TEST_F(AdSdkTest, LoadsFailOrComeBackEmptyAsTheRatesSay) {
    struct Case {
        float fill, failure;
        int code; // 0: loaded
    } cases[] = {{1, 0, 0}, {0, 0, ad_error::kNoFill}, {1, 1, ad_error::kNetwork}};
    StartSdk();
    for (const Case& c : cases) {
        sim.fillRate = c.fill;
        sim.failureRate = c.failure;
        AdSdk::Configure(sim);
        events.clear();
        // A load that succeeds never touches lastError, so the code 0 expected in the first row is
        // that of a fresh AdError.
        lastError = {};
        auto unit = RewardedAdUnit::Create("r");
        Record(*unit);
        unit->LoadAd();
        RunFor(0.6);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], c.code == 0 ? "loaded" : "loadFailed");
        EXPECT_EQ(lastError.code, c.code);
    }
    // The count carries on across the Configure calls: one from the no-fill row and one from the
    // network row.
    EXPECT_EQ(AdSdk::stats().loadFailures, 2);
}

TEST_F(AdSdkTest, ALoadBeforeInitialisationFails) {
    auto unit = InterstitialAdUnit::Create("i");
    Record(*unit);
    unit->LoadAd();
    RunFor(0.6);
    EXPECT_EQ(events, std::vector<std::string>{"loadFailed"});
    EXPECT_EQ(lastError.code, ad_error::kNotInitialized);
}

TEST_F(AdSdkTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    StartSdk();
    auto unit = RewardedAdUnit::Create("r");
    int rewards = 0;
    // Adds up amounts rather than calls: one grant of 1 gives 1, and a second grant at the close
    // would show as 2.
    unit->OnAdRewarded.Add([&](const AdInfo&, const AdReward& r) { rewards += r.amount; });
    Record(*unit);

    // Closed early: no reward.
    unit->LoadAd();
    RunFor(0.6);
    unit->ShowAd();
    // One second into a video of 3.0 s, so the close comes before the reward is earned.
    RunFor(1.0);
    ASSERT_TRUE(unit->screen());
    EXPECT_TRUE(unit->screen()->closeButton->activeSelf()); // a video can be left at any time
    unit->screen()->Close();
    Step(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(events.back(), "closed");

    // Watched through: the reward, then the close.
    unit->LoadAd();
    RunFor(0.6);
    unit->ShowAd();
    // 3.2 s is past the end of the video. The reward arrives while the ad is still up, and the ad
    // stays until it is closed.
    RunFor(3.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(unit->showing());
    unit->screen()->Close();
    Step(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(AdSdk::stats().rewardsGranted, 1);
}

TEST_F(AdSdkTest, ABannerShowsItselfOnLoadAtTheTopLeftAndHidesAndGoes) {
    StartSdk();
    BannerConfig config;
    auto banner = BannerAdUnit::Create("b", config);
    int loaded = 0;
    banner->OnAdLoaded.Add([&](const AdInfo&) { ++loaded; });
    banner->HideAd(); // nothing to hide yet
    banner->LoadAd();
    EXPECT_FALSE(banner->visible());
    RunFor(0.6);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->visible());
    EXPECT_TRUE(AdSdk::stats().bannerVisible);
    ASSERT_TRUE(banner->strip());
    Step();
    // The rectangle measured is that of the first child, not of the object strip() returns. Screen
    // y grows upwards here, so touching the top means that max().y equals the screen height of
    // 720.
    auto* strip =
        banner->strip()->transform().children()[0]->sceneObject().GetComponent<RectTransform>();
    const UiRect r = strip->screenRect();
    EXPECT_NEAR(r.min.x, 0.0f, 0.5f);
    EXPECT_NEAR(r.max().y, 720.0f, 0.5f);

    // Hiding keeps the strip as an inactive object, so ShowAd can bring it back without another
    // load. DestroyAd removes it, which is looked for after a Step.
    banner->HideAd();
    EXPECT_FALSE(banner->visible());
    EXPECT_FALSE(banner->strip()->activeSelf());
    EXPECT_FALSE(AdSdk::stats().bannerVisible);
    banner->ShowAd();
    EXPECT_TRUE(banner->visible());
    banner->DestroyAd();
    Step();
    EXPECT_FALSE(AdSdk::stats().bannerVisible);
    EXPECT_EQ(scene->FindAny("AdBanner"), nullptr);
    banner->ShowAd(); // a released banner stays released
    EXPECT_FALSE(banner->visible());
}

TEST_F(AdSdkTest, AResultForAReleasedUnitIsDropped) {
    StartSdk();
    // The counter lives outside the inner block, so a late call would still find it alive and be
    // counted. The unit goes out of scope with its load in flight, and the wait then runs past the
    // moment the answer was due.
    int loaded = 0;
    {
        auto unit = InterstitialAdUnit::Create("i");
        unit->OnAdLoaded.Add([&](const AdInfo&) { ++loaded; });
        unit->LoadAd();
    }
    RunFor(0.6);
    EXPECT_EQ(loaded, 0);
}

} // namespace
