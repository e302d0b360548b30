/*
 * Carries an ad unit through load, show and close. LoadAd moves the state from Idle through
 * Loading to Ready, or back to Idle on failure; ShowAd spends the ready ad on an AdScreen and ties
 * that screen's callbacks to the unit. Listeners are called from events posted to the SDK queue.
 * The two subclasses supply the kind and length of the screen and count what was shown or earned.
 */
#include "engine/ads/FullscreenAdUnit.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/Scene.h"

namespace engine {

template <class F> void FullscreenAdUnit::Later(float delay, F fn) {
    std::weak_ptr<FullscreenAdUnit> weak = weak_from_this();
    AdSdk::Post(delay, [weak, fn] {
        if (auto self = weak.lock()) fn(*self);
    });
}

FullscreenAdUnit::FullscreenAdUnit(std::string adUnitId, std::string format) {
    info_.adUnitId = std::move(adUnitId);
    info_.adFormat = std::move(format);
}

FullscreenAdUnit::~FullscreenAdUnit() {
    if (AdScreen* s = screen_.Get()) {
        // The screen lives in the scene and would outlast the unit, so it is cut loose and
        // destroyed here. With onClose gone nothing else would clear the shared flag, so that is
        // done directly.
        s->onClose = nullptr;
        s->onComplete = nullptr;
        Destroy(&s->sceneObject());
        AdSdk::SetFullscreenShowing(false);
    }
}

void FullscreenAdUnit::LoadAd() {
    if (state_ == State::Loading) return; // the answer to the request in flight will come
    if (state_ == State::Ready) {
        // Nothing is fetched or counted: the ad already held is announced again.
        Later(0.0f, [](FullscreenAdUnit& u) { u.OnAdLoaded.Fire(u.info_); });
        return;
    }
    state_ = State::Loading;
    const bool sdkReady = AdSdk::initialized();
    const AdSdk::Outcome outcome = AdSdk::DrawLoadOutcome();
    Later(AdSdk::simulation().latency, [sdkReady, outcome](FullscreenAdUnit& u) {
        if (sdkReady && outcome == AdSdk::Outcome::Filled) {
            u.state_ = State::Ready;
            u.OnAdLoaded.Fire(u.info_);
            return;
        }
        u.state_ = State::Idle;
        AdSdk::CountLoadFailure();
        u.OnAdLoadFailed.Fire(
            sdkReady ? AdSdk::LoadError(outcome)
                     : AdError{ad_error::kNotInitialized, "the SDK has not been initialised"});
    });
}

void FullscreenAdUnit::ShowAd(const std::string& placement) {
    (void)placement;
    // A refusal leaves the state alone, so a loaded ad that meets another one on the screen stays
    // ready for a later try.
    AdError error;
    if (AdSdk::fullscreenShowing())
        error = {ad_error::kAnotherShowing, "another full-screen ad is on the screen"};
    else if (state_ != State::Ready)
        error = {ad_error::kNotReady, "no ad is loaded"};
    if (error.code != 0) {
        Later(0.0f, [error](FullscreenAdUnit& u) { u.OnAdDisplayFailed.Fire(u.info_, error); });
        return;
    }
    state_ = State::Idle;
    AdScreen* s = BuildFullscreenAdScreen(kind(), info_, screenSeconds());
    screen_ = s->ref<AdScreen>();
    AdSdk::SetFullscreenShowing(true);
    std::weak_ptr<FullscreenAdUnit> weak = weak_from_this();
    s->onComplete = [weak] {
        if (auto self = weak.lock()) self->Completed();
    };
    s->onClose = [weak] {
        AdSdk::SetFullscreenShowing(false);
        if (auto self = weak.lock()) {
            // Dropped at once so that showing() turns false, while OnAdClosed waits for a later
            // frame.
            self->screen_.Reset();
            self->Later(0.0f, [](FullscreenAdUnit& u) { u.OnAdClosed.Fire(u.info_); });
        }
    };
    // Posted before the screen can be closed, so OnAdDisplayed is heard ahead of OnAdClosed.
    Later(0.0f, [](FullscreenAdUnit& u) {
        u.Displayed();
        u.OnAdDisplayed.Fire(u.info_);
    });
    AdSdk::ReportImpression(info_);
}

std::shared_ptr<InterstitialAdUnit> InterstitialAdUnit::Create(const std::string& adUnitId) {
    return std::shared_ptr<InterstitialAdUnit>(new InterstitialAdUnit(adUnitId));
}
float InterstitialAdUnit::screenSeconds() const {
    return AdSdk::simulation().closeDelay;
}
void InterstitialAdUnit::Displayed() {
    AdSdk::CountInterstitialShown();
}

std::shared_ptr<RewardedAdUnit> RewardedAdUnit::Create(const std::string& adUnitId) {
    return std::shared_ptr<RewardedAdUnit>(new RewardedAdUnit(adUnitId));
}
float RewardedAdUnit::screenSeconds() const {
    return AdSdk::simulation().rewardedLength;
}
// The reward is counted at once but announced by an event. That event is queued before a later
// Close can post its own, so OnAdRewarded comes ahead of OnAdClosed.
void RewardedAdUnit::Completed() {
    AdSdk::CountReward();
    std::weak_ptr<FullscreenAdUnit> weak = weak_from_this();
    AdSdk::Post(0.0f, [weak] {
        // weak_from_this yields the base type, hence the cast; a released unit gives a null
        // pointer, which passes through it.
        auto self = std::static_pointer_cast<RewardedAdUnit>(weak.lock());
        if (self) self->OnAdRewarded.Fire(self->info_, AdReward{});
    });
}

} // namespace engine
