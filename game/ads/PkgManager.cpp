/*
 * Passes the game's ad requests to the wrapper and adds the overlay, the ads-removed check and the
 * run-wide settings. `Awake` picks the single instance and `Start` fetches the wrapper, so
 * requests made before `Start` do nothing. Banners and interstitials are refused once ads are
 * removed; rewarded ads and hiding the banner are not.
 */
#include "game/ads/PkgManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "game/ads/AdNetworkManager.h"
#include "game/ads/AdsLoadCanvas.h"
#include "game/ads/MyGlobalValues.h"
#include "game/state/GameState.h"

using namespace engine;

namespace QuillonPkg {

Ref<PkgManager>& PkgManager::Instance = GameState::ads.pkgManager;
GrantReward& PkgManager::grantReward = GameState::ads.grantReward;

// Only a stored 1 counts as removed; a missing entry reads as 0.
bool AdsRemoved() {
    return Preferences::GetInt("RemoveAds", 0) == 1;
}

PkgManager::PkgManager() {
    RegisterMethod("ShowBanner", [this] { ShowBanner(); });
    RegisterMethod("HideBanner", [this] { HideBanner(); });
    RegisterMethod("ShowIntrstitial", [this] { ShowIntrstitial(); });
}

void PkgManager::Awake() {
    if (MyGlobalValues::isLowRam) return;
    Log::Info("PkgManager: the ad layer is starting");
    // A second facade leaves before it touches the run-wide settings below, so its own `showLogs`
    // has no effect.
    if (Instance && Instance.Get() != this && !Instance->destroyed()) {
        Destroy(&sceneObject());
        return;
    }
    Instance = ref<PkgManager>();
    PerformanceSetup();
    sceneObject().scene().KeepAcrossSceneLoads(&sceneObject());
    Log::SetEnabled(showLogs);
    Application::sleepTimeout = Application::kNeverSleep;
}

void PkgManager::Start() {
    if (MyGlobalValues::isLowRam) return;
    iAdsManager = AdNetworkManager::Instance;
    if (!iAdsManager) Log::Error("PkgManager: no AdNetworkManager instance at start");
}

void PkgManager::ShowBanner() {
    if (AdsRemoved()) return;
    if (AdNetworkManager* w = iAdsManager.Get()) w->ShowBanner();
}

void PkgManager::HideBanner() {
    if (AdNetworkManager* w = iAdsManager.Get()) w->HideBanner();
}

void PkgManager::ShowIntrstitial() {
    if (AdsRemoved()) return;
    StartRoutine(ShowIntrstitialNow());
}

// The overlay goes on at 0 s, the ad is asked for at 1.0 s and the overlay goes off at 1.5 s,
// whether or not an ad appeared. The overlay and wrapper are looked up again after each wait
// because either may have gone meanwhile. The ads-removed check is in `ShowIntrstitial`, not here.
Routine PkgManager::ShowIntrstitialNow() {
    if (AdsLoadCanvas* overlay = AdsLoadCanvas::Instance.Get()) overlay->ShowCanvas(true);
    co_await WaitForSecondsRealtime{kOverlayLead};
    if (AdNetworkManager* w = iAdsManager.Get()) {
        Log::Info("showinhg itertrr");
        w->ShowInterstitial();
    }
    co_await WaitForSecondsRealtime{kOverlayTrail};
    if (AdsLoadCanvas* overlay = AdsLoadCanvas::Instance.Get()) overlay->ShowCanvas(false);
}

// Without a wrapper the callback is dropped and no reward is given.
void PkgManager::ShowRewarded(GrantReward givereward) {
    if (AdNetworkManager* w = iAdsManager.Get()) w->ShowRewarded(std::move(givereward));
}

void PkgManager::PerformanceSetup() {
    Application::vSyncCount = 0;
    Application::targetFrameRate = 60;
}

} // namespace QuillonPkg
