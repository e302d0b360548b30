#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/ads/BannerAdUnit.h"
#include "engine/ads/FullscreenAdUnit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/RetryBackoff.h"

namespace QuillonPkg {

// The wrapper around the ad SDK: it starts the SDK, makes the three ad units, keeps them loaded
// and shows them, and asks for an interstitial every 90 s while the game scene is on.
class AdNetworkManager : public engine::Behaviour {
  public:
    static constexpr const char* kPlaceholderId = "YOUR_AD_UNIT_ID";
    static constexpr float kFirstRepeat = 120.0f;
    static constexpr float kRepeatRate = 90.0f;

    static engine::Ref<AdNetworkManager>& Instance;

    std::string AppKey = kPlaceholderId;
    std::string bannerId = kPlaceholderId;
    std::string intrId = kPlaceholderId;
    std::string rewardedId = kPlaceholderId;

    AdNetworkManager();
    void Awake() override;
    void Start() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewarded(std::function<void()> onReward);

    void CreateBanner(engine::BannerPosition position);
    void LoadInterstitial();
    void LoadRewardedAd();
    void EnableAds();
    void AdsCallOnRepeat();

    // SDK listeners.
    void SdkInitializationCompletedEvent(const engine::AdSdkConfiguration& config);
    void SdkInitializationFailedEvent(const engine::AdError& error);
    void ImpressionDataReadyEvent(const engine::ImpressionData& impressionData);
    void InterstitialOnAdLoadedEvent(const engine::AdInfo& adInfo);
    void InterstitialOnAdLoadFailedEvent(const engine::AdError& error);
    void InterstitialOnAdDisplayedEvent(const engine::AdInfo& adInfo);
    void InterstitialOnAdDisplayFailedEvent(const engine::AdInfo& adInfo,
                                            const engine::AdError& error);
    void InterstitialOnAdClosedEvent(const engine::AdInfo& adInfo);
    void RewardedVideoOnAdLoadedEvent(const engine::AdInfo& adInfo);
    void RewardedVideoOnAdLoadFailedEvent(const engine::AdError& error);
    void RewardedVideoOnAdDisplayedEvent(const engine::AdInfo& adInfo);
    void RewardedVideoOnAdDisplayedFailedEvent(const engine::AdInfo& adInfo,
                                               const engine::AdError& error);
    void RewardedVideoOnAdRewardedEvent(const engine::AdInfo& adInfo,
                                        const engine::AdReward& reward);
    void RewardedVideoOnAdClosedEvent(const engine::AdInfo& adInfo);
    void BannerOnAdLoadedEvent(const engine::AdInfo& adInfo);

    // What the wrapper holds, for tests and the report.
    bool adsEnabled() const { return isAdsEnabled; }
    engine::BannerAdUnit* banner() const { return bannerAd.get(); }
    engine::InterstitialAdUnit* interstitial() const { return interstitialAd.get(); }
    engine::RewardedAdUnit* rewarded() const { return rewardedVideoAd.get(); }
    bool hasRewardCallback() const { return static_cast<bool>(rewardCallback); }
    // The wait before the next retry of each unit, were its next load to fail.
    float interstitialRetryDelay() const { return interstitialBackoff.upcoming(); }
    float rewardedRetryDelay() const { return rewardedBackoff.upcoming(); }

    const char* TypeName() const override { return "AdNetworkManager"; }

  private:
    template <class... A>
    std::function<void(const A&...)> Listener(void (AdNetworkManager::*method)(const A&...));
    // A failed load is asked for again after a wait that doubles each time.
    engine::Routine RetryAfter(float seconds, bool interstitialUnit);

    std::shared_ptr<engine::BannerAdUnit> bannerAd;
    std::shared_ptr<engine::InterstitialAdUnit> interstitialAd;
    std::shared_ptr<engine::RewardedAdUnit> rewardedVideoAd;
    bool isAdsEnabled = false;
    std::function<void()> rewardCallback;
    engine::BannerPosition currentBannerPosition = engine::BannerPosition::TopLeft;
    RetryBackoff interstitialBackoff;
    RetryBackoff rewardedBackoff;
    bool interstitialRetryPending = false;
    bool rewardedRetryPending = false;
};

} // namespace QuillonPkg
