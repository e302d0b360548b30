#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdScreens.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Ref.h"

namespace engine {

// What an interstitial and a rewarded unit share: one ad is fetched at a time; a loaded ad is
// ready until it is shown; a new one may be fetched while one is on the screen. Every outcome
// reaches the listeners on a later frame.
class FullscreenAdUnit : public std::enable_shared_from_this<FullscreenAdUnit> {
  public:
    virtual ~FullscreenAdUnit();

    const std::string& adUnitId() const { return info_.adUnitId; }
    void LoadAd();
    bool IsAdReady() const { return state_ == State::Ready; }
    bool loading() const { return state_ == State::Loading; }
    bool showing() const { return screen_ != nullptr; }
    // Covers the screen with the loaded ad; the placement name is only reported.
    void ShowAd(const std::string& placement = "");
    // The ad on the screen (tests and scripts close or advance it through it).
    AdScreen* screen() const { return screen_.Get(); }

    AdListeners<AdInfo> OnAdLoaded;
    AdListeners<AdError> OnAdLoadFailed;
    AdListeners<AdInfo> OnAdDisplayed;
    AdListeners<AdInfo, AdError> OnAdDisplayFailed;
    AdListeners<AdInfo> OnAdClosed;

  protected:
    FullscreenAdUnit(std::string adUnitId, std::string format);
    virtual AdScreen::Kind kind() const = 0;
    virtual float screenSeconds() const = 0;
    virtual void Displayed() {}
    virtual void Completed() {}
    // Runs `fn` on this unit on a later frame, unless the unit has been released by then.
    template <class F> void Later(float delay, F fn);

    AdInfo info_;

  private:
    enum class State { Idle, Loading, Ready };
    State state_ = State::Idle;
    Ref<AdScreen> screen_;
};

class InterstitialAdUnit : public FullscreenAdUnit {
  public:
    static std::shared_ptr<InterstitialAdUnit> Create(const std::string& adUnitId);

  protected:
    explicit InterstitialAdUnit(const std::string& id) : FullscreenAdUnit(id, "interstitial") {}
    AdScreen::Kind kind() const override { return AdScreen::Kind::Interstitial; }
    float screenSeconds() const override;
    void Displayed() override;
};

class RewardedAdUnit : public FullscreenAdUnit {
  public:
    static std::shared_ptr<RewardedAdUnit> Create(const std::string& adUnitId);
    // The user watched to the end and has earned the reward.
    AdListeners<AdInfo, AdReward> OnAdRewarded;

  protected:
    explicit RewardedAdUnit(const std::string& id) : FullscreenAdUnit(id, "rewarded") {}
    AdScreen::Kind kind() const override { return AdScreen::Kind::Rewarded; }
    float screenSeconds() const override;
    void Completed() override;
};

} // namespace engine
