#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillonPkg {

class AdNetworkManager;

using GrantReward = std::function<void()>;

// The ad layer's facade, the one the game talks to. It also fixes the frame rate, keeps the
// screen awake and switches the log on or off for the whole run.
class PkgManager : public engine::Behaviour {
  public:
    static engine::Ref<PkgManager>& Instance;
    static GrantReward& grantReward;

    bool showLogs = true;
    engine::Ref<AdNetworkManager> iAdsManager;

    PkgManager();
    void Awake() override;
    void Start() override;

    void ShowBanner();
    void HideBanner();
    // The interstitial with its overlay, unless ads have been removed.
    void ShowIntrstitial();
    engine::Routine ShowIntrstitialNow();
    void ShowRewarded(GrantReward givereward);
    void PerformanceSetup();

    const char* TypeName() const override { return "PkgManager"; }

    static constexpr float kOverlayLead = 1.0f;  // overlay before the interstitial, real seconds
    static constexpr float kOverlayTrail = 0.5f; // and after it
};

// "RemoveAds" = 1 in the preference store.
bool AdsRemoved();

} // namespace QuillonPkg
