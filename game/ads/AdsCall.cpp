/*
 * Turns button presses and panel openings into calls on the ad facade, and opens the store and
 * policy links. Each ad command looks up `PkgManager::Instance` at the moment of the call and does
 * nothing when there is none, as on a low-memory device, where the facade never registers itself.
 * Requests to show an ad go through the facade, while hiding the banner goes straight to the
 * wrapper it holds. The score and the ads-removed flag live in the preference store, so they do
 * not depend on this object.
 */
#include "game/ads/AdsCall.h"

#include "engine/core/Application.h"
#include "engine/core/SaturatingCount.h"
#include "engine/io/Preferences.h"
#include "game/ads/AdNetworkManager.h"
#include "game/ads/MyGlobalValues.h"
#include "game/ads/PkgManager.h"
#include "game/state/GameState.h"

using namespace engine;

namespace QuillonPkg {

Ref<AdsCall>& AdsCall::Instance = GameState::ads.adsCall;

AdsCall::AdsCall() {
    // Buttons call these by name; the banner command takes its switch from the name.
    RegisterMethod("ShowBanner", [this] { HandleBanner(true); });
    // These strings are the link between a button and its method, so renaming one breaks the
    // buttons that use it.
    RegisterMethod("HideBanner", [this] { HandleBanner(false); });
    RegisterMethod("ShowInterstitial", [this] { ShowInterstitial(); });
    RegisterMethod("HandleRewarded", [this] { HandleRewarded(); });
    RegisterMethod("GiveReward", [] { GiveReward(); });
    RegisterMethod("RemoveAds", [this] { RemoveAds(); });
    RegisterMethod("StartEvent", [this] { StartEvent(); });
    RegisterMethod("WinEvent", [this] { WinEvent(); });
    RegisterMethod("FailEvent", [this] { FailEvent(); });
    RegisterMethod("MoreGames", [this] { MoreGames(); });
    RegisterMethod("RateUs", [this] { RateUs(); });
    RegisterMethod("PrivacyPolicy", [this] { PrivacyPolicy(); });
}

void AdsCall::Awake() {
    Instance = ref<AdsCall>();
}

// Goes through the facade, so an opened panel brings no interstitial once ads have been removed.
void AdsCall::OnEnable() {
    if (!isShowIntr) return;
    if (PkgManager* facade = PkgManager::Instance.Get()) facade->ShowIntrstitial();
}

void AdsCall::HandleBanner(bool isShow) {
    PkgManager* facade = PkgManager::Instance.Get();
    if (!facade) return;
    if (isShow)
        facade->ShowBanner();
    else if (AdNetworkManager* w = facade->iAdsManager.Get())
        w->HideBanner();
}

void AdsCall::ShowInterstitial() {
    if (PkgManager* facade = PkgManager::Instance.Get()) facade->ShowIntrstitial();
}

void AdsCall::HandleRewarded() {
    if (PkgManager* facade = PkgManager::Instance.Get()) facade->ShowRewarded(&AdsCall::GiveReward);
}

// Adds one point to the stored score, counting from 0 when none is stored. The addition saturates,
// so a score at its limit stays there instead of overflowing.
void AdsCall::GiveReward() {
    Preferences::SetInt("Score", AddOneSaturating(Preferences::GetInt("Score", 0)));
}

// The flag is stored before the banner is hidden, and from then on the facade refuses new banners
// and interstitials. Rewarded ads are not held back by it.
void AdsCall::RemoveAds() {
    Preferences::SetInt("RemoveAds", 1);
    if (PkgManager* facade = PkgManager::Instance.Get())
        if (AdNetworkManager* w = facade->iAdsManager.Get()) w->HideBanner();
}

void AdsCall::MoreGames() {
    Application::OpenURL(MyGlobalValues::moregamesLink);
}

void AdsCall::RateUs() {
    Application::OpenURL("market://details?id=" + Application::identifier);
}

void AdsCall::PrivacyPolicy() {
    Application::OpenURL(MyGlobalValues::ppLink);
}

} // namespace QuillonPkg
