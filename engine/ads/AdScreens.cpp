/*
 * Draws the ads as UI built in code and runs the countdown of a full-screen ad. The two Build
 * functions put a canvas into the current scene; the full-screen one also adds an AdScreen and
 * hands it references to the countdown text, the progress bar and the close button. From then on
 * Update feeds frame time to Advance, which moves the countdown and redraws those elements through
 * Refresh. The caller attaches onComplete and onClose after the build function has returned.
 */
#include "engine/ads/AdScreens.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElements.h"

namespace engine {
namespace {

// One canvas unit per pixel on a 500-pixel short side; never below one.
constexpr float kReferenceShortSide = 500.0f;

// The canvas outlives scene changes, so it stays until something destroys it: AdScreen::Close or
// the ad unit that owns it.
SceneObject* CreateAdCanvas(const std::string& name, int sortOrder) {
    Scene& scene = Scene::Current();
    SceneObject* canvas = CreateCanvas(scene, name, sortOrder);
    canvas->AddComponent<AdCanvasScale>();
    scene.KeepAcrossSceneLoads(canvas);
    return canvas;
}

glm::vec2 AnchorOf(BannerPosition p) {
    switch (p) {
    case BannerPosition::TopLeft:
        return {0.0f, 1.0f};
    case BannerPosition::TopCenter:
        return {0.5f, 1.0f};
    case BannerPosition::TopRight:
        return {1.0f, 1.0f};
    case BannerPosition::BottomLeft:
        return {0.0f, 0.0f};
    case BannerPosition::BottomCenter:
        return {0.5f, 0.0f};
    case BannerPosition::BottomRight:
        return {1.0f, 0.0f};
    }
    return {0.0f, 1.0f};
}

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kMuted{0.75f, 0.78f, 0.82f, 1.0f};
const glm::vec4 kBadge{0.98f, 0.75f, 0.15f, 1.0f};

} // namespace

// A 1920 by 1080 screen has a short side of 1080 and gets a factor of 1080 / 500 = 2.16; at 800 by
// 400 the quotient 0.8 is raised to 1. Recomputed on every update, so a resized window is
// followed.
void AdCanvasScale::Update() {
    auto* scaler = sceneObject().GetComponent<CanvasScaler>();
    if (!scaler) return;
    const glm::vec2 screen = Input::screenSize();
    const float shortSide = std::min(screen.x, screen.y);
    scaler->scaleFactor = std::max(1.0f, shortSide / kReferenceShortSide);
}

AdScreen::AdScreen() {
    // The close button calls this method through its registered name, so the string must match the
    // one given to AddCall in BuildFullscreenAdScreen.
    RegisterMethod("Close", [this] { Close(); });
}

void AdScreen::Update() {
    Advance(Time::unscaledDeltaTime);
}

// Zero seconds moves nothing but still redraws, which the builder uses for the first picture;
// negative time counts as zero.
void AdScreen::Advance(float seconds) {
    if (closed_ || completed_) return;
    elapsed_ += std::max(0.0f, seconds);
    // The small tolerance lets a sum of frame times that rounding left just short of length finish
    // on this frame.
    if (elapsed_ + 1e-6f >= length) {
        elapsed_ = length;
        completed_ = true;
        if (kind == Kind::Rewarded && onComplete) onComplete();
    }
    Refresh();
}

void AdScreen::Refresh() {
    // Rounds up, so 2.3 s left reads 3. Taking off 1e-4 first stops a rounding remainder from
    // showing a second too many: 2.00005 reads 2, not 3.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, remaining()) - 1e-4f));
    if (Text* t = countdownText.Get()) {
        if (kind == Kind::Interstitial)
            t->text = completed_ ? "" : fmt::format("Close in {}", left);
        else
            t->text = completed_ ? "Reward earned" : fmt::format("Reward in {} s", left);
    }
    if (Image* bar = progress.Get()) bar->SetFillAmount(length > 0.0f ? elapsed_ / length : 1.0f);
    // An interstitial can be closed only once its countdown is over; a video at any time.
    if (SceneObject* b = closeButton.Get()) b->SetActive(kind == Kind::Rewarded || completed_);
}

void AdScreen::Close() {
    if (closed_) return;
    if (kind == Kind::Interstitial && !completed_) return;
    // Marked first, so a repeated Close returns early and Advance stops counting. The callback is
    // copied out so that calling it does not depend on this component outliving Destroy.
    closed_ = true;
    auto close = onClose;
    Destroy(&sceneObject());
    if (close) close();
}

SceneObject* BuildBannerScreen(const BannerConfig& config, const AdInfo& ad) {
    Scene& scene = Scene::Current();
    SceneObject* canvas = CreateAdCanvas("AdBanner", kBannerSortOrder);
    const glm::vec2 size{static_cast<float>(config.size.width),
                         static_cast<float>(config.size.height)};
    SceneObject* strip =
        CreateElement(scene, "Strip", canvas->transform(), AnchorOf(config.position), {}, size);
    AddImage(*strip, {0.12f, 0.16f, 0.24f, 0.96f});
    SceneObject* badge =
        CreateElement(scene, "Badge", strip->transform(), {0.0f, 0.5f}, {6, 0}, {30, 20});
    AddImage(*badge, kBadge);
    AddText(*CreateStretched(scene, "Label", badge->transform()), "Ad", 13,
            {0.1f, 0.1f, 0.1f, 1.0f});
    // The text starts at 44 and gives up 8 more units of width, hence 52: a 320 by 50 banner
    // leaves it 268 by 42.
    SceneObject* text = CreateElement(scene, "Text", strip->transform(), {0.0f, 0.5f}, {44, 0},
                                      {size.x - 52, size.y - 8});
    AddText(*text, "Sample banner\n" + ad.adUnitId, 14, kWhite, TextAnchor::MiddleLeft);
    canvas->SetActive(false);
    return canvas;
}

AdScreen* BuildFullscreenAdScreen(AdScreen::Kind kind, const AdInfo& ad, float seconds) {
    Scene& scene = Scene::Current();
    const bool rewarded = kind == AdScreen::Kind::Rewarded;
    SceneObject* canvas =
        CreateAdCanvas(rewarded ? "AdRewarded" : "AdInterstitial", kFullscreenAdSortOrder);
    // The game behind cannot be seen: it waits, and the pointer is free for Close.
    canvas->AddComponent<ModalPanel>()->pausesWorld = true;
    // The backdrop catches every pointer: nothing under a full-screen ad can be pressed.
    SceneObject* backdrop = CreateStretched(scene, "Backdrop", canvas->transform());
    AddImage(*backdrop, {0.04f, 0.05f, 0.08f, 1.0f});

    SceneObject* card =
        CreateElement(scene, "Card", backdrop->transform(), {0.5f, 0.5f}, {0, 0}, {420, 300});
    AddImage(*card,
             rewarded ? glm::vec4{0.16f, 0.28f, 0.45f, 1.0f} : glm::vec4{0.35f, 0.2f, 0.42f, 1.0f});
    SceneObject* badge =
        CreateElement(scene, "Badge", card->transform(), {0.0f, 1.0f}, {10, -10}, {110, 24});
    AddImage(*badge, kBadge);
    AddText(*CreateStretched(scene, "Label", badge->transform()),
            rewarded ? "Rewarded video" : "Advertisement", 14, {0.1f, 0.1f, 0.1f, 1.0f});
    SceneObject* title =
        CreateElement(scene, "Title", card->transform(), {0.5f, 0.6f}, {}, {400, 80});
    AddText(*title, rewarded ? "Watch to the end\nto earn your reward" : "Sample advertisement", 26,
            kWhite);
    SceneObject* unit =
        CreateElement(scene, "Unit", card->transform(), {0.5f, 0.0f}, {0, 70}, {400, 24});
    AddText(*unit, ad.adUnitId, 14, kMuted);

    auto* screen = canvas->AddComponent<AdScreen>();
    canvas->AddComponent<FocusScope>();
    screen->kind = kind;
    // The minimum keeps the Advance(0) below from finishing the countdown: a length of zero would
    // complete it here, before the caller has attached onComplete, and the reward would go
    // unreported.
    screen->length = std::max(0.1f, seconds);
    SceneObject* count =
        CreateElement(scene, "Countdown", card->transform(), {0.5f, 0.0f}, {0, 36}, {400, 28});
    screen->countdownText = AddText(*count, "", 18, kWhite)->ref<Text>();
    // Only a video gets a bar; for an interstitial the progress reference stays empty and Refresh
    // skips it.
    if (rewarded) {
        SceneObject* track =
            CreateElement(scene, "Track", card->transform(), {0.5f, 0.0f}, {0, 14}, {380, 8});
        AddImage(*track, {0.08f, 0.1f, 0.16f, 1.0f});
        SceneObject* bar = CreateStretched(scene, "Progress", track->transform());
        Image* fill = AddImage(*bar, kBadge);
        fill->type = ImageType::Filled;
        fill->SetFillAmount(0.0f);
        screen->progress = fill->ref<Image>();
    }

    SceneObject* close = CreateElement(scene, "CloseButton", backdrop->transform(), {1.0f, 1.0f},
                                       {-16, -16}, {96, 40});
    AddImage(*close, {0.9f, 0.9f, 0.92f, 1.0f});
    AddText(*CreateStretched(scene, "Label", close->transform()), "Close", 18,
            {0.1f, 0.1f, 0.1f, 1.0f});
    close->AddComponent<Button>()->onClick.AddCall(screen->ref<Behaviour>(), "Close");
    screen->closeButton = close->ref();
    // Fills in the first picture before a frame has passed: for an interstitial of 3 s the text
    // reads "Close in 3" and the button is hidden.
    screen->Advance(0.0f);
    return screen;
}

} // namespace engine
