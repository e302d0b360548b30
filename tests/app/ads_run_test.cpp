#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "tests/support/TempDir.h"

namespace {

int RunBinary(const std::string& args) {
    std::string cmd = std::string(BLOCKVALE_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json AdsOfRun(const TempDir& dir, const std::string& args) {
    auto report = dir / "r.json";
    EXPECT_EQ(RunBinary("--headless " + args + " --data-dir " + (dir / "data").string() +
                        " --report " + report.string()),
              0);
    std::ifstream in(report);
    return nlohmann::json::parse(in)["ads"];
}

TEST(AdsRunTest, TheReportSaysWhatTheAdNetworkDid) {
    TempDir dir;
    // From the start scene, with the network always filling: the banner is up after 1 s.
    nlohmann::json ads = AdsOfRun(dir, "--seconds 3 --ads fill");
    EXPECT_EQ(ads["bannerVisible"], true);
    EXPECT_EQ(ads["loadRequests"], 3);
    EXPECT_EQ(ads["loadFailures"], 0);
    EXPECT_EQ(ads["interstitialsShown"], 0);
    EXPECT_EQ(ads["rewardsGranted"], 0);
    // Starting in another scene with --ads brings the ad layer along; failing loads are retried
    // after 1 s (a failure at 2 s, the second request at 3 s).
    ads = AdsOfRun(dir, "--seconds 3.5 --scene title --ads fail");
    EXPECT_EQ(ads["bannerVisible"], false);
    EXPECT_EQ(ads["loadRequests"], 5);
    EXPECT_EQ(ads["loadFailures"], 3);
    // Without --ads another scene has no ad layer.
    ads = AdsOfRun(dir, "--seconds 2 --scene title");
    EXPECT_EQ(ads["loadRequests"], 0);
}

TEST(AdsRunTest, TheAdsOption) {
    auto out = ParseCommandLine({"--ads", "off"});
    ASSERT_TRUE(out.options);
    EXPECT_EQ(out.options->ads, "off");
    EXPECT_TRUE(ParseCommandLine({}).options->ads.empty());
    TempDir dir;
    EXPECT_EQ(RunBinary("--ads sometimes --data-dir " + dir.path().string()), 2);
}

} // namespace
