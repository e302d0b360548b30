#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// A banner: fetched by LoadAd, drawn as a strip in its configured place while it is loaded and
// shown. With `displayOnLoad` a loaded banner shows itself.
class BannerAdUnit : public std::enable_shared_from_this<BannerAdUnit> {
  public:
    static std::shared_ptr<BannerAdUnit> Create(const std::string& adUnitId,
                                                const BannerConfig& config);
    ~BannerAdUnit();

    void LoadAd();
    void ShowAd();
    void HideAd();
    // Releases the strip; the unit does nothing afterwards.
    void DestroyAd();

    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }
    const BannerConfig& config() const { return config_; }
    const std::string& adUnitId() const { return info_.adUnitId; }
    // The strip's canvas object (tests look at where it is drawn).
    SceneObject* strip() const { return strip_.Get(); }

    AdListeners<AdInfo> OnAdLoaded;
    AdListeners<AdError> OnAdLoadFailed;

  private:
    BannerAdUnit(const std::string& adUnitId, const BannerConfig& config);
    void Apply();

    AdInfo info_;
    BannerConfig config_;
    bool loading_ = false;
    bool loaded_ = false;
    bool wanted_ = false; // shown by request (or on load)
    bool visible_ = false;
    bool destroyed_ = false;
    Ref<SceneObject> strip_;
};

} // namespace engine
