#pragma once
#include "engine/core/Behaviour.h"

// On the placement probe, next to its trigger collider: whether the player stands in the cell
// where a new block would go, as the physics step last reported it.
class AddReticule : public engine::Behaviour {
  public:
    bool touchingPlayer = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    const char* TypeName() const override { return "AddReticule"; }
};
