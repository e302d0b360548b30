#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillonPkg {

// Ad and store-link commands for buttons and panels. The most recently created one is
// `Instance`; with `isShowIntr` set, an interstitial is asked for each time its object is
// switched on (a panel being opened).
class AdsCall : public engine::Behaviour {
  public:
    static engine::Ref<AdsCall>& Instance;
    bool isShowIntr = false;

    AdsCall();
    void Awake() override;
    void OnEnable() override;

    void HandleBanner(bool isShow);
    void ShowInterstitial();
    void HandleRewarded();
    // Static: a reward can arrive after the panel that asked for it has gone.
    static void GiveReward();
    void RemoveAds();
    void StartEvent() {}
    void WinEvent() {}
    void FailEvent() {}
    void MoreGames();
    void RateUs();
    void PrivacyPolicy();

    const char* TypeName() const override { return "AdsCall"; }
};

} // namespace QuillonPkg
