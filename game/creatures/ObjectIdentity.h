#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

// The kinds of things the player can pick up. The names, spelled exactly so, are also the texts
// under which the collected-items inventory counts and saves them.
enum class SpawnObjectIdentity : int32_t {
    None = 0,
    CowLeather = 1,
    Bone = 2,
    Meat = 3,
    Egg = 4,
    LegPiece = 5,
    Magic = 6,
    green = 7,
    Stone = 8,
    Star = 9,
    Health = 10,
    Coins = 11,
};

// Marks a pickup object with its kind; set per object template.
class ObjectIdentity : public engine::Behaviour {
  public:
    ::SpawnObjectIdentity SpawnObjectIdentity = ::SpawnObjectIdentity::None;

    const char* TypeName() const override { return "ObjectIdentity"; }
};
