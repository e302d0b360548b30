/*
 * Runs the game's banner, interstitial and rewarded ads on top of the ad SDK. Start registers for
 * the SDK's outcome and starts it; once the SDK reports ready, EnableAds creates the ad units and
 * connects their events. Those events then drive the loading: a shown or closed ad asks for the
 * next one, and a failed load waits out a growing or reset backoff before it is tried again. One
 * instance is kept across scene loads, and its reference lives in GameState.
 */
#include "game/ads/AdNetworkManager.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/ads/MyGlobalValues.h"
#include "game/ads/PkgManager.h"
#include "game/state/GameState.h"

using namespace engine;

namespace QuillonPkg {

Ref<AdNetworkManager>& AdNetworkManager::Instance = GameState::ads.adNetworkManager;

// Makes these methods callable by name. Start passes "AdsCallOnRepeat" as a string, so the name
// there must match the one registered here.
AdNetworkManager::AdNetworkManager() {
    RegisterMethod("AdsCallOnRepeat", [this] { AdsCallOnRepeat(); });
    RegisterMethod("ShowInterstitial", [this] { ShowInterstitial(); });
    RegisterMethod("ShowBanner", [this] { ShowBanner(); });
    RegisterMethod("HideBanner", [this] { HideBanner(); });
}

template <class... A>
std::function<void(const A&...)>
AdNetworkManager::Listener(void (AdNetworkManager::*method)(const A&...)) {
    // The SDK may outlive this object; a listener of a destroyed wrapper does nothing.
    Ref<AdNetworkManager> self = ref<AdNetworkManager>();
    // The reference is resolved at each call, not when the listener is made, so events arriving
    // after the object is gone find null and are dropped.
    return [self, method](const A&... args) {
        if (AdNetworkManager* w = self.Get()) (w->*method)(args...);
    };
}

void AdNetworkManager::Awake() {
    // A second wrapper, for example from a scene loaded again, removes its own object and leaves
    // the first in charge. Returning here keeps it from taking over Instance or being kept across
    // scene loads.
    if (Instance && Instance.Get() != this && !Instance->destroyed()) {
        Destroy(&sceneObject());
        return;
    }
    Instance = ref<AdNetworkManager>();
    sceneObject().scene().KeepAcrossSceneLoads(&sceneObject());
}

void AdNetworkManager::Start() {
    AdSdk::ValidateIntegration();
    // Both outcome listeners are added before Init, so an answer that comes at once is not missed.
    AdSdk::AddInitializationCompletedListener(
        Listener(&AdNetworkManager::SdkInitializationCompletedEvent));
    AdSdk::AddInitializationFailedListener(
        Listener(&AdNetworkManager::SdkInitializationFailedEvent));
    Log::Info("Ad network: starting the SDK");
    AdSdk::Init(AppKey);
    // The repeat starts without waiting for the SDK. A tick that reaches ShowInterstitial too
    // early does nothing, because there is no interstitial unit yet.
    InvokeRepeating("AdsCallOnRepeat", kFirstRepeat, kRepeatRate);
}

void AdNetworkManager::SdkInitializationCompletedEvent(const AdSdkConfiguration& config) {
    Log::Info("Ad network: the SDK is ready ({})", config.ToString());
    // The units are created only now, when the SDK has reported itself ready; the flag is set
    // after they exist.
    EnableAds();
    isAdsEnabled = true;
}

void AdNetworkManager::SdkInitializationFailedEvent(const AdError& error) {
    // EnableAds is not called on this path, so it creates no interstitial or rewarded unit, and
    // without one their show and load methods return at once.
    Log::Info("Ad network: the SDK could not start ({}); no ads this run", error.ToString());
}

void AdNetworkManager::ImpressionDataReadyEvent(const ImpressionData& impressionData) {
    Log::Info("Ad network: {}; data {}", impressionData.ToString(), impressionData.allData());
}

void AdNetworkManager::EnableAds() {
    AdSdk::AddImpressionDataReadyListener(Listener(&AdNetworkManager::ImpressionDataReadyEvent));

    rewardedVideoAd = RewardedAdUnit::Create(rewardedId);
    LoadRewardedAd();
    rewardedVideoAd->OnAdLoaded.Add(Listener(&AdNetworkManager::RewardedVideoOnAdLoadedEvent));
    rewardedVideoAd->OnAdLoadFailed.Add(
        Listener(&AdNetworkManager::RewardedVideoOnAdLoadFailedEvent));
    rewardedVideoAd->OnAdDisplayed.Add(
        Listener(&AdNetworkManager::RewardedVideoOnAdDisplayedEvent));
    rewardedVideoAd->OnAdDisplayFailed.Add(
        Listener(&AdNetworkManager::RewardedVideoOnAdDisplayedFailedEvent));
    rewardedVideoAd->OnAdRewarded.Add(Listener(&AdNetworkManager::RewardedVideoOnAdRewardedEvent));
    rewardedVideoAd->OnAdClosed.Add(Listener(&AdNetworkManager::RewardedVideoOnAdClosedEvent));

    CreateBanner(currentBannerPosition);

    interstitialAd = InterstitialAdUnit::Create(intrId);
    // The interstitial's listeners are connected before its first load at the end, so the result
    // of that load reaches the backoff code.
    interstitialAd->OnAdLoaded.Add(Listener(&AdNetworkManager::InterstitialOnAdLoadedEvent));
    interstitialAd->OnAdLoadFailed.Add(
        Listener(&AdNetworkManager::InterstitialOnAdLoadFailedEvent));
    interstitialAd->OnAdDisplayed.Add(Listener(&AdNetworkManager::InterstitialOnAdDisplayedEvent));
    interstitialAd->OnAdDisplayFailed.Add(
        Listener(&AdNetworkManager::InterstitialOnAdDisplayFailedEvent));
    interstitialAd->OnAdClosed.Add(Listener(&AdNetworkManager::InterstitialOnAdClosedEvent));
    LoadInterstitial();
}

// Banner

void AdNetworkManager::CreateBanner(BannerPosition position) {
    // The old banner is destroyed before its handle is overwritten, so two banners are never held
    // at the same time.
    if (bannerAd) bannerAd->DestroyAd();
    BannerConfig config;
    config.position = position;
    config.size = BannerSize::Standard();
    config.displayOnLoad = true;
    config.respectSafeArea = true;
    bannerAd = BannerAdUnit::Create(bannerId, config);
    bannerAd->OnAdLoaded.Add(Listener(&AdNetworkManager::BannerOnAdLoadedEvent));
    bannerAd->LoadAd();
}

void AdNetworkManager::BannerOnAdLoadedEvent(const AdInfo&) {
    Log::Info("Banner Loaded at {0}", engine::ToString(currentBannerPosition));
    if (bannerAd) bannerAd->ShowAd();
}

void AdNetworkManager::ShowBanner() {
    if (MyGlobalValues::isLowRam || AdsRemoved()) return;
    // An existing banner is shown again without a new load; only when there is none is one
    // created, at the current position.
    if (bannerAd)
        bannerAd->ShowAd();
    else
        CreateBanner(currentBannerPosition);
}

void AdNetworkManager::HideBanner() {
    // Hiding keeps the unit, which lets ShowBanner bring the same banner back.
    if (!MyGlobalValues::isLowRam && bannerAd) bannerAd->HideAd();
}

// Interstitial

void AdNetworkManager::LoadInterstitial() {
    if (MyGlobalValues::isLowRam || !interstitialAd) return;
    // A failed load is asked for again when its wait is over, not before.
    if (interstitialRetryPending) return;
    interstitialAd->LoadAd();
}

void AdNetworkManager::InterstitialOnAdLoadedEvent(const AdInfo&) {
    // A successful load ends the run of failures, so the next failure starts again from the first
    // delay.
    interstitialBackoff.Reset();
}

void AdNetworkManager::InterstitialOnAdLoadFailedEvent(const AdError& error) {
    // NextDelay moves the backoff on, so it is called once per failure and its result is used for
    // both the log and the wait.
    const float wait = interstitialBackoff.NextDelay();
    Log::Info("Ad network: interstitial load failed ({}); trying again in {} s", error.ToString(),
              wait);
    // The flag is set before the routine starts. Until the routine clears it, LoadInterstitial
    // turns away other requests, such as those from the repeating call, so the wait cannot be cut
    // short.
    interstitialRetryPending = true;
    StartRoutine(RetryAfter(wait, true));
}

void AdNetworkManager::InterstitialOnAdDisplayedEvent(const AdInfo&) {
    // The next ad is asked for while this one is still on the screen, to have it ready for the
    // next show. The close event asks again.
    LoadInterstitial();
}

void AdNetworkManager::InterstitialOnAdDisplayFailedEvent(const AdInfo&, const AdError&) {
    LoadInterstitial();
}

void AdNetworkManager::InterstitialOnAdClosedEvent(const AdInfo&) {
    LoadInterstitial();
}

void AdNetworkManager::ShowInterstitial() {
    if (MyGlobalValues::isLowRam || AdsRemoved() || !interstitialAd) return;
    // An ad that is not ready is only requested, not shown when it arrives; a later call has to
    // show it.
    if (interstitialAd->IsAdReady())
        interstitialAd->ShowAd();
    else
        LoadInterstitial();
}

// Rewarded video

void AdNetworkManager::LoadRewardedAd() {
    if (MyGlobalValues::isLowRam || !rewardedVideoAd) return;
    // The same rule as for interstitials, with a flag of its own: a failing rewarded unit does not
    // hold up the other one.
    if (rewardedRetryPending) return;
    rewardedVideoAd->LoadAd();
}

void AdNetworkManager::RewardedVideoOnAdLoadedEvent(const AdInfo&) {
    rewardedBackoff.Reset();
}

void AdNetworkManager::RewardedVideoOnAdLoadFailedEvent(const AdError& error) {
    const float wait = rewardedBackoff.NextDelay();
    Log::Info("Ad network: rewarded video load failed ({}); trying again in {} s", error.ToString(),
              wait);
    rewardedRetryPending = true;
    // The false selects the rewarded unit in RetryAfter, which must clear the same flag that was
    // set on the line above.
    StartRoutine(RetryAfter(wait, false));
}

void AdNetworkManager::RewardedVideoOnAdDisplayedEvent(const AdInfo& adInfo) {
    Log::Info("Ad network: rewarded video on the screen: {}", adInfo.ToString());
}

void AdNetworkManager::RewardedVideoOnAdDisplayedFailedEvent(const AdInfo&, const AdError&) {
    LoadRewardedAd();
}

void AdNetworkManager::RewardedVideoOnAdRewardedEvent(const AdInfo&, const AdReward&) {
    // The reward is granted on this event and not on closing, so a video closed early without a
    // reward event gives nothing. An empty callback is skipped, since calling an empty
    // std::function throws.
    if (rewardCallback) rewardCallback();
}

void AdNetworkManager::RewardedVideoOnAdClosedEvent(const AdInfo&) {
    LoadRewardedAd();
}

void AdNetworkManager::ShowRewarded(std::function<void()> onReward) {
    if (MyGlobalValues::isLowRam || !rewardedVideoAd) return;
    // Stored before the ad is shown, because the reward event finds the callback through this
    // member. The newest request replaces the earlier one, even when no ad is ready and this call
    // only starts a load.
    rewardCallback = std::move(onReward);
    if (rewardedVideoAd->IsAdReady())
        rewardedVideoAd->ShowAd();
    else
        LoadRewardedAd();
}

Routine AdNetworkManager::RetryAfter(float seconds, bool interstitialUnit) {
    // Real time: the network does not wait for a paused game.
    co_await WaitForSecondsRealtime{seconds};
    if (interstitialUnit) {
        // The flag must be cleared before the load call, which would otherwise return at its own
        // pending check and leave the unit without a new request. The rewarded branch follows the
        // same order.
        interstitialRetryPending = false;
        LoadInterstitial();
    } else {
        rewardedRetryPending = false;
        LoadRewardedAd();
    }
}

void AdNetworkManager::AdsCallOnRepeat() {
    // This object outlives scene changes and its timer keeps running, so the scene is checked on
    // each tick and ticks outside "main" are skipped.
    if (SceneManager::ActiveSceneName() != "main") return;
    // The request goes through the facade and not straight to ShowInterstitial; without a facade
    // the tick does nothing.
    if (PkgManager* facade = PkgManager::Instance.Get()) facade->ShowIntrstitial();
}

} // namespace QuillonPkg
