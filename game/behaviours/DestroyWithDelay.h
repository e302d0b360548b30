#pragma once
#include "engine/core/Behaviour.h"

// Removes its object `delay` seconds of game time after the object's first frame.
class DestroyWithDelay : public engine::Behaviour {
  public:
    float delay = 0.0f;

    DestroyWithDelay();
    void Start() override;
    void DestroySelf();
    const char* TypeName() const override { return "DestroyWithDelay"; }
};
