#include "game/scenes/AdLayerScene.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/UiElements.h"
#include "game/ads/AdNetworkManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdsLoadCanvas.h"
#include "game/ads/MyGlobalValues.h"
#include "game/ads/PkgManager.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/ads/RamDetector.h"
#include "game/behaviours/UIScaleCorrection.h"

using namespace engine;
using namespace QuillonPkg;

namespace {

// Under the SDK's full-screen ads (1000), over the banner (900) and the game's screens.
constexpr int kConsentSortOrder = 950;
constexpr int kOverlaySortOrder = 960;

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kDark{0.1f, 0.1f, 0.12f, 1.0f};

void ScaleWithScreen(SceneObject& canvas) {
    auto* fix = canvas.AddComponent<UIScaleCorrection>();
    fix->canvas = canvas.GetComponent<CanvasScaler>()->ref<CanvasScaler>();
}

SceneObject* BuildOverlay(Scene& scene) {
    SceneObject* canvasObj = CreateCanvas(scene, "AdsLoadCanvas", kOverlaySortOrder);
    // Switched off before its behaviours are added: they cannot start until the low-memory
    // check switches the object on.
    canvasObj->SetActive(false);
    ScaleWithScreen(*canvasObj);
    // Nothing in the ad layer switches it off before the first interstitial.
    canvasObj->GetComponent<Canvas>()->SetEnabled(false);
    // Shown while its canvas is: the game behind is dimmed out of sight and waits.
    canvasObj->AddComponent<ModalPanel>()->pausesWorld = true;
    SceneObject* dim = CreateStretched(scene, "Dim", canvasObj->transform());
    AddImage(*dim, {0.0f, 0.0f, 0.0f, 0.72f});
    SceneObject* label =
        CreateElement(scene, "Label", dim->transform(), {0.5f, 0.5f}, {}, {600, 80});
    AddText(*label, "Loading ad...", 40, kWhite);
    canvasObj->AddComponent<AdsLoadCanvas>();
    return canvasObj;
}

SceneObject* AddButton(Scene& scene, Transform& parent, const char* name, const char* label,
                       glm::vec2 at, glm::vec2 offset, glm::vec4 colour) {
    // A thumb's size, as the menus' buttons.
    SceneObject* b = CreateElement(scene, name, parent, at, offset, {380, 124});
    AddImage(*b, colour);
    b->AddComponent<Button>();
    AddText(*CreateStretched(scene, "Label", b->transform()), label, 36, kDark);
    return b;
}

void BuildConsentPanel(Scene& scene) {
    // One panel for the whole run, also when the start scene comes round again.
    if (scene.FindComponentOfType<PrivacyPolicy>(true)) return;
    SceneObject* canvasObj = CreateCanvas(scene, "PrivacyPolicy", kConsentSortOrder);
    ScaleWithScreen(*canvasObj);
    Canvas* canvas = canvasObj->GetComponent<Canvas>();
    canvas->SetEnabled(false); // its check before the first frame decides
    canvasObj->AddComponent<ModalPanel>()->pausesWorld = true;
    canvasObj->AddComponent<FocusScope>();
    // Over every screen until answered, so it stays across scene loads.
    scene.KeepAcrossSceneLoads(canvasObj);
    SceneObject* dim = CreateStretched(scene, "Dim", canvasObj->transform());
    AddImage(*dim, {0.0f, 0.0f, 0.0f, 0.6f});
    SceneObject* panel =
        CreateElement(scene, "Panel", dim->transform(), {0.5f, 0.5f}, {}, {1000, 600});
    AddImage(*panel, {0.93f, 0.94f, 0.96f, 1.0f});
    AddText(*CreateElement(scene, "Title", panel->transform(), {0.5f, 1.0f}, {0, -30}, {940, 70}),
            "Your privacy", 50, kDark);
    AddText(*CreateElement(scene, "Body", panel->transform(), {0.5f, 0.5f}, {0, 50}, {940, 220}),
            "This game shows ads. Ad partners may use data about\nyour device to choose them. "
            "Read how in our\nprivacy policy.",
            36, kDark);
    SceneObject* accept = AddButton(scene, panel->transform(), "AcceptButton", "Accept",
                                    {0.5f, 0.0f}, {210, 40}, {0.45f, 0.8f, 0.45f, 1.0f});
    SceneObject* policy = AddButton(scene, panel->transform(), "PolicyButton", "Privacy policy",
                                    {0.5f, 0.0f}, {-210, 40}, {0.8f, 0.82f, 0.86f, 1.0f});
    auto* pp = canvasObj->AddComponent<PrivacyPolicy>();
    pp->panelCanvas = canvas->ref<Canvas>();
    accept->GetComponent<Button>()->onClick.AddCall(pp->ref<Behaviour>(), "Accept");
    policy->GetComponent<Button>()->onClick.AddCall(pp->ref<Behaviour>(), "PP");
}

} // namespace

void BuildAdLayer(Scene& scene) {
    AdSettings settings = AdSettings::Load(AdSettings::kFileName);
    if (!AdSettings::commandLineMode.empty() && !settings.ApplyMode(AdSettings::commandLineMode))
        Log::Warning("Unknown ad mode \"{}\"; the ad settings stay as they are",
                     AdSettings::commandLineMode);
    AdSdk::Configure(settings.simulation);
    MyGlobalValues::moregamesLink = settings.moreGamesLink;
    MyGlobalValues::ppLink = settings.privacyPolicyLink;

    SceneObject* detectorObj = scene.CreateObject("RamDetector");
    auto* detector = detectorObj->AddComponent<RamDetector>();

    // Switched off before anything is added, as the overlay is.
    SceneObject* pkgObj = scene.CreateObject("PkgManager");
    pkgObj->SetActive(false);
    pkgObj->AddComponent<PkgManager>();
    auto* network = pkgObj->AddComponent<AdNetworkManager>();
    network->AppKey = settings.appKey;
    network->bannerId = settings.bannerId;
    network->intrId = settings.interstitialId;
    network->rewardedId = settings.rewardedId;

    SceneObject* overlay = BuildOverlay(scene);

    detector->pkgManager = pkgObj->ref();
    detector->adsLoadCanvas = overlay->ref();

    BuildConsentPanel(scene);
}

void BuildAdLayerBeforeFirstScene(Scene& scene) {
    scene.BeginDeferAwake();
    BuildAdLayer(scene);
    scene.EndDeferAwake();
}
