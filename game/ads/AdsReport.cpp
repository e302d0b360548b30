/*
 * Copies the ad SDK's counters into the run report as one JSON object, replacing an "ads" entry
 * that is already there.
 */
#include "game/ads/AdsReport.h"

#include "engine/ads/AdSdk.h"

void FillAdsReport(nlohmann::json& report) {
    const engine::AdStats s = engine::AdSdk::stats();
    report["ads"] = {{"loadRequests", s.loadRequests},
                     {"loadFailures", s.loadFailures},
                     {"interstitialsShown", s.interstitialsShown},
                     {"bannerVisible", s.bannerVisible},
                     {"rewardsGranted", s.rewardsGranted}};
}
