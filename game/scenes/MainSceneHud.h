#pragma once

namespace engine {
class Scene;
class SceneObject;
class Text;
} // namespace engine
class PlayerIO;
class PlayerController;

// The loading screen of the game scene: a plain backdrop over everything with the stage text
// and its shadow, on a canvas of its own above the heads-up display.
struct LoadingScreenParts {
    engine::SceneObject* screen = nullptr;
    engine::Text* info = nullptr;
    engine::Text* shadow = nullptr;
};
LoadingScreenParts BuildLoadingScreen(engine::Scene& scene);

// The heads-up display of the game scene: the crosshair, the hotbar with its icons and
// selection frame, the health bar, the two connection counters, the block inventory panel, the
// collected-items panel's frame and the button that opens it. Fills the player's fields that
// point at them.
void BuildMainSceneHud(engine::Scene& scene, PlayerIO& io, PlayerController& controller);
