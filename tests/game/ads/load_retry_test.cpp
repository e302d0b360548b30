#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/RetryBackoff.h"
#include "tests/game/ads/ad_layer_fixture.h"

using namespace engine;
using namespace QuillonPkg;

namespace {

TEST(RetryBackoffTest, DoublesFromOneSecondUpToAMinuteAndStartsOverOnSuccess) {
    RetryBackoff b;
    std::vector<float> waits;
    for (int i = 0; i < 9; ++i) waits.push_back(b.NextDelay());
    EXPECT_EQ(waits, (std::vector<float>{1, 2, 4, 8, 16, 32, 60, 60, 60}));
    b.Reset();
    EXPECT_EQ(b.NextDelay(), 1.0f);
}

using LoadRetryTest = AdLayerFixture;

// The waits the wrapper announced for one kind of unit, in order.
std::vector<int> Waits(const LogCapture& log, const std::string& unit) {
    std::vector<int> out;
    const std::regex re(unit + R"( load failed \(.*\); trying again in (\d+) s)");
    for (auto& [level, m] : log.lines) {
        std::smatch match;
        if (std::regex_search(m, match, re)) out.push_back(std::stoi(match[1]));
    }
    return out;
}

TEST_F(LoadRetryTest, FailedLoadsAreRetriedAfterGrowingWaitsNotAtOnce) {
    LogCapture log;
    StartGame("fail");
    // Failures at 1 s, then after each wait plus the 0.5 s answer: 2.5, 5, 9.5, 18, 34.5, 67,
    // 127.5 and 188 s.
    RunFor(200.0);
    const std::vector<int> expected{1, 2, 4, 8, 16, 32, 60, 60, 60};
    EXPECT_EQ(Waits(log, "interstitial"), expected);
    EXPECT_EQ(Waits(log, "rewarded video"), expected);
    // 9 failed loads of each, plus the one banner, in 200 s: no storm.
    EXPECT_EQ(AdSdk::stats().loadRequests, 2 * 9 + 1);
}

TEST_F(LoadRetryTest, ASuccessStartsTheWaitsOver) {
    LogCapture log;
    StartGame("fail");
    RunFor(6.0); // three failures each (1, 2.5 and 5 s): the next wait would be 8 s
    ASSERT_EQ(wrapper()->interstitialRetryDelay(), 8.0f);
    AdSimulation fill = AdSdk::simulation();
    fill.failureRate = 0.0f;
    AdSdk::Configure(fill);
    RunFor(10.0);
    ASSERT_TRUE(wrapper()->interstitial()->IsAdReady());
    EXPECT_EQ(wrapper()->interstitialRetryDelay(), 1.0f);
    EXPECT_EQ(wrapper()->rewardedRetryDelay(), 1.0f);

    // Shown: the reload fails again and waits 1 s.
    fill.failureRate = 1.0f;
    AdSdk::Configure(fill);
    log.lines.clear();
    wrapper()->ShowInterstitial();
    RunFor(1.0);
    EXPECT_EQ(Waits(log, "interstitial"), std::vector<int>{1});
}

TEST_F(LoadRetryTest, RequestsDuringAWaitDoNotJumpIt) {
    StartGame("fail");
    RunFor(1.2); // the first failures: a 1 s wait
    const int before = AdSdk::stats().loadRequests;
    for (int i = 0; i < 5; ++i) {
        wrapper()->ShowInterstitial();
        wrapper()->ShowRewarded([] {});
    }
    Step();
    EXPECT_EQ(AdSdk::stats().loadRequests, before);
}

} // namespace
