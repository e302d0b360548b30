#pragma once
#include "engine/core/Behaviour.h"

// A countdown that starts over at 100 seconds each time it runs out.
class timescript : public engine::Behaviour {
  public:
    float timeRemaining = 10.0f;
    bool timerIsRunning = false;

    void Start() override { timerIsRunning = true; }
    void Update() override;
    const char* TypeName() const override { return "timescript"; }
};
