#pragma once
#include "engine/core/Behaviour.h"

// Turns its object slowly about the vertical axis (a title backdrop's camera).
class CameraSpin : public engine::Behaviour {
  public:
    float spinSpeed = 0.1f; // degrees per second

    void Update() override;
    const char* TypeName() const override { return "CameraSpin"; }
};
