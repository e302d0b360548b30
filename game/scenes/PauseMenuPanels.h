#pragma once

namespace engine {
class Scene;
}
class PauseMenu;
class World;

// The game scene's menu screens, wired to the pause menu: the coin and star counters, the main
// page, the options page, the new-world page, the game-over panel and the loading panel shown on
// the way to the title. The panels start hidden. The music the options switch is the world's.
void BuildPauseMenuPanels(engine::Scene& scene, PauseMenu& menu, World& world);
