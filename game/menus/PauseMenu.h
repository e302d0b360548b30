#pragma once
#include "engine/core/Behaviour.h"

// The pause menu and the options it holds. It registers itself when it wakes, before the world
// starts, because loading the save file writes the options into it.
class PauseMenu : public engine::Behaviour {
  public:
    static PauseMenu* pauseMenu;

    bool music = true;
    bool invertMouse = false;
    bool paused = false;

    void Awake() override { pauseMenu = this; }
    void OnDestroy() override {
        if (pauseMenu == this) pauseMenu = nullptr;
    }
    const char* TypeName() const override { return "PauseMenu"; }
};
