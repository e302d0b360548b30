#pragma once
#include "engine/core/Component.h"
#include "game/items/SpawnObjectIdentity.h"

// Tells what kind of pickup its object is; the player's pickup step reads it.
class ObjectIdentity : public engine::Component {
  public:
    ::SpawnObjectIdentity SpawnObjectIdentity = ::SpawnObjectIdentity::None;

    const char* TypeName() const override { return "ObjectIdentity"; }
};
