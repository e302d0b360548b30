/*
 * Registers the scene change by name, so that the delayed `Invoke` in `Awake` can find it.
 */
#include "game/ads/TesmarSplash.h"

#include "engine/core/SceneManager.h"

namespace TesmarPkg {

Splash::Splash() {
    RegisterMethod("MoveToMenu", [this] { MoveToMenu(); });
}

void Splash::MoveToMenu() {
    engine::SceneManager::LoadSceneAsync("Menu");
}

} // namespace TesmarPkg
