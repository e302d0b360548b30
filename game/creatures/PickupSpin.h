#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Makes a dropped item easy to see: it settles onto the ground below where it was dropped, then
// its model turns about the vertical and bobs a little above the ground.
class PickupSpin : public engine::Behaviour {
  public:
    // The part that turns and bobs; the object itself (with its trigger) stays put.
    engine::Ref<engine::SceneObject> model;
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.08f;
    float bobPerSecond = 0.8f;
    // How far down the ground is looked for when the item drops in mid-air.
    float settleDistance = 8.0f;

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "PickupSpin"; }

  private:
    float restY_ = 0.0f;
    float phase_ = 0.0f;
};
