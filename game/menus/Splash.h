#pragma once
#include "engine/core/Behaviour.h"

// The start scene's splash: after five seconds of real time (a paused game does not hold it up)
// it loads the title scene.
class Splash : public engine::Behaviour {
  public:
    static constexpr float kSeconds = 5.0f;

    void Awake() override;
    engine::Routine MoveToMenu();
    const char* TypeName() const override { return "Splash"; }
};
