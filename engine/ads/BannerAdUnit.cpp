/*
 * Fetches a banner and keeps its strip in step with what was asked for. Loading, showing and
 * hiding set flags, and Apply derives from them whether the strip is built, shown or hidden. The
 * strip is built on first showing and then reused until DestroyAd.
 */
#include "engine/ads/BannerAdUnit.h"

#include "engine/ads/AdScreens.h"
#include "engine/ads/AdSdk.h"
#include "engine/core/Scene.h"

namespace engine {

std::shared_ptr<BannerAdUnit> BannerAdUnit::Create(const std::string& adUnitId,
                                                   const BannerConfig& config) {
    // The constructor is private, so make_shared cannot reach it; weak_from_this in LoadAd needs
    // the unit to be held by a shared_ptr.
    return std::shared_ptr<BannerAdUnit>(new BannerAdUnit(adUnitId, config));
}

BannerAdUnit::BannerAdUnit(const std::string& adUnitId, const BannerConfig& config)
    : config_(config) {
    info_.adUnitId = adUnitId;
    info_.adFormat = "banner";
}

BannerAdUnit::~BannerAdUnit() {
    DestroyAd();
}

void BannerAdUnit::LoadAd() {
    if (destroyed_ || loading_) return;
    loading_ = true;
    // Both are settled at the time of the request: an SDK that becomes ready during the wait does
    // not rescue this load.
    const bool sdkReady = AdSdk::initialized();
    const AdSdk::Outcome outcome = AdSdk::DrawLoadOutcome();
    std::weak_ptr<BannerAdUnit> weak = weak_from_this();
    AdSdk::Post(AdSdk::simulation().latency, [weak, sdkReady, outcome] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        self->loading_ = false;
        if (sdkReady && outcome == AdSdk::Outcome::Filled) {
            self->loaded_ = true;
            if (self->config_.displayOnLoad) self->wanted_ = true;
            self->Apply();
            if (self->wanted_) AdSdk::ReportImpression(self->info_);
            self->OnAdLoaded.Fire(self->info_);
            return;
        }
        AdSdk::CountLoadFailure();
        self->OnAdLoadFailed.Fire(
            sdkReady ? AdSdk::LoadError(outcome)
                     : AdError{ad_error::kNotInitialized, "the SDK has not been initialised"});
    });
}

void BannerAdUnit::ShowAd() {
    if (destroyed_) return;
    wanted_ = true;
    Apply();
}

void BannerAdUnit::HideAd() {
    if (destroyed_) return;
    wanted_ = false;
    Apply();
}

void BannerAdUnit::DestroyAd() {
    if (destroyed_) return;
    wanted_ = false;
    // Hides the strip and takes the banner off the visible count while the strip reference is
    // still held.
    Apply();
    destroyed_ = true;
    if (SceneObject* s = strip_.Get(); s && Scene::HasCurrent()) Destroy(s);
    strip_.Reset();
}

void BannerAdUnit::Apply() {
    const bool show = wanted_ && loaded_ && !destroyed_;
    if (show && !strip_ && Scene::HasCurrent()) strip_ = BuildBannerScreen(config_, info_)->ref();
    // A strip going down with its scene is left alone.
    if (SceneObject* s = strip_.Get(); s && !s->destroyed()) s->SetActive(show);
    // Reports only changes, so repeated ShowAd calls count the banner once and the total stays
    // balanced.
    if (show != visible_) AdSdk::BannerShown(show ? 1 : -1);
    visible_ = show;
}

} // namespace engine
