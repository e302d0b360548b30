#pragma once
#include <functional>

#include "engine/ads/AdTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;
class SceneObject;
class Text;

// Keeps the SDK's canvases the same size relative to the screen's short side.
class AdCanvasScale : public Component {
  public:
    void Update() override;
    void Start() override { Update(); }
    const char* TypeName() const override { return "AdCanvasScale"; }
};

// A full-screen ad on the screen: an interstitial, which can be closed once its countdown has
// run out, or a rewarded video, which can be closed at any time and earns its reward only when
// its countdown runs out first. Counts in real time, so a paused game does not stop it.
// "Close" can also be called by name (input scripts).
class AdScreen : public Behaviour {
  public:
    enum class Kind { Interstitial, Rewarded };

    AdScreen();
    Kind kind = Kind::Interstitial;
    float length = 3.0f;              // seconds of the countdown
    std::function<void()> onComplete; // the rewarded video played to its end
    std::function<void()> onClose;

    Ref<Text> countdownText;
    Ref<SceneObject> closeButton;
    Ref<Image> progress;

    void Update() override;
    // Advances the countdown by `seconds` (Update does it by the real frame time).
    void Advance(float seconds);
    void Close();
    bool completed() const { return completed_; }
    float remaining() const { return length - elapsed_; }
    const char* TypeName() const override { return "AdScreen"; }

  private:
    void Refresh();
    float elapsed_ = 0.0f;
    bool completed_ = false;
    bool closed_ = false;
};

// The SDK's drawings, on canvases of their own kept across scene loads, in the current scene.
// A banner strip at the configured corner or edge, hidden until shown.
SceneObject* BuildBannerScreen(const BannerConfig& config, const AdInfo& ad);
AdScreen* BuildFullscreenAdScreen(AdScreen::Kind kind, const AdInfo& ad, float seconds);

// Sort orders: the banner stays under the game's own full-screen panels (which use less than
// 1000), the full-screen ads cover everything.
constexpr int kBannerSortOrder = 900;
constexpr int kFullscreenAdSortOrder = 1000;

} // namespace engine
