#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

// Sees a falling block down: while its body is still moving its PhysicsBlock stays off, so a
// block passing a ledge on its way down never writes itself into the air. Once the body has
// come to rest it is set back onto the line of the column its cube fills and the PhysicsBlock
// is switched on to write the block into the grid; then the object goes and the chunks that
// show the cell are rebuilt, so the block shows at once.
class FallingBlockLanding : public engine::Behaviour {
  public:
    float restSpeed = 0.05f;  // units per second
    int32_t restSteps = 3;    // physics steps in a row at or below that speed
    float giveUpAfter = 2.0f; // seconds resting without the grid taking the block
    float lowestY = -16.0f;   // a block that falls out of the world below this is dropped

    void FixedUpdate() override;
    void LateUpdate() override;
    const char* TypeName() const override { return "FallingBlockLanding"; }

    bool resting() const { return resting_; }

  private:
    int32_t steps_ = 0;
    int32_t slowSteps_ = 0;
    bool resting_ = false;
    float restingFor_ = 0.0f;
};
