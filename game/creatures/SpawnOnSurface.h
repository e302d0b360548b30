#pragma once
#include "engine/core/Behaviour.h"

// Places creatures on the ground around the player in survival mode. The game scene holds it
// switched off; the world switches it on 10 s into a survival game.
class SpawnOnSurface : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "SpawnOnSurface"; }
};
