/*
 * Keeps one overlay alive across scene loads and switches its canvas on and off for the ad facade.
 * `Awake` settles which object is the instance, and the canvas is looked up once and then held as
 * a reference.
 */
#include "game/ads/AdsLoadCanvas.h"

#include "engine/core/Scene.h"
#include "game/ads/MyGlobalValues.h"
#include "game/state/GameState.h"

namespace QuillonPkg {

engine::Ref<AdsLoadCanvas>& AdsLoadCanvas::Instance = GameState::ads.adsLoadCanvas;

void AdsLoadCanvas::Awake() {
    if (MyGlobalValues::isLowRam) return;
    // The first overlay stays; one that arrives with a later scene destroys its own object.
    if (!Instance || Instance->destroyed()) {
        Instance = ref<AdsLoadCanvas>();
        sceneObject().scene().KeepAcrossSceneLoads(&sceneObject());
    } else {
        engine::Destroy(&sceneObject());
    }
}

void AdsLoadCanvas::Start() {
    if (engine::Canvas* c = sceneObject().GetComponent<engine::Canvas>())
        _canvas = c->ref<engine::Canvas>();
}

void AdsLoadCanvas::ShowCanvas(bool status) {
    // An interstitial asked for in the same frame as the overlay was made comes before Start.
    if (!_canvas) Start();
    if (engine::Canvas* c = _canvas.Get()) c->SetEnabled(status);
}

// False also while the canvas has not been looked up yet.
bool AdsLoadCanvas::canvasShown() const {
    const engine::Canvas* c = _canvas.Get();
    return c && c->enabled();
}

} // namespace QuillonPkg
