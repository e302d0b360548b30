#pragma once
#include "engine/core/Behaviour.h"

// The player's movement and view. The scene starts it switched off; the world switches it on once
// the player has been dropped onto the ground.
class PlayerController : public engine::Behaviour {
public:
    static PlayerController* instance;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    const char* TypeName() const override { return "PlayerController"; }
};
