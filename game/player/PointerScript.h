#pragma once
#include "engine/core/Behaviour.h"
#include "engine/input/PointerHandler.h"

// Sits on an on-screen button and knows whether a finger holds it.
class PointerScript : public engine::Behaviour, public engine::PointerHandler {
  public:
    bool isPress = false;

    void OnPointerDown() override;
    void OnPointerUp() override;
    const char* TypeName() const override { return "PointerScript"; }
};
