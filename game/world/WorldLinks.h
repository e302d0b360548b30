#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}

class PlayerIO;
class SpawnOnSurface;

// What the world reads and writes outside itself: the player's hotbar, inventory button and
// controls, the pause menu's two options that the save file keeps and the creature spawner.
// Those subsystems sit above the world, so each fills in its own entries from its own file when
// the program starts; that file is in the program whenever the object the world would reach is.
// An entry left empty reads as that part being absent.
struct WorldLinks {
    struct Hotbar {
        std::shared_ptr<std::vector<uint8_t>> blocks;
        int32_t slot = 0;
    };
    struct MenuOptions {
        bool music = true;
        bool invertMouse = false;
    };

    // game/player: PlayerIO's hotbar, the default one, and its inventory button.
    Hotbar (*readHotbar)(const PlayerIO&) = nullptr;
    void (*writeHotbar)(PlayerIO&, Hotbar) = nullptr;
    std::vector<uint8_t> (*defaultHotbar)() = nullptr;
    void (*showInventoryButton)(PlayerIO&, bool shown) = nullptr;
    // game/player: the player's controls are switched on once it stands on the ground.
    void (*enablePlayerControls)(engine::SceneObject& player) = nullptr;
    // game/menus: the registered pause menu's options (none without a pause menu).
    std::optional<MenuOptions> (*readMenuOptions)() = nullptr;
    void (*writeMenuOptions)(MenuOptions) = nullptr;
    // game/creatures: switches the creature spawner on.
    void (*enableSpawner)(SpawnOnSurface&) = nullptr;

    static WorldLinks& Get() {
        static WorldLinks links;
        return links;
    }

    // The options as the world uses them: none without a pause menu.
    std::optional<MenuOptions> MenuOptionsNow() const {
        return readMenuOptions ? readMenuOptions() : std::nullopt;
    }
};
