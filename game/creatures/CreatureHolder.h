#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The object a creature template makes: it holds the creature and, beside it, the creature's
// patrol markers, and leaves the scene once the creature is gone (dead or removed), so that
// the markers go with it and the spawner sees the place free again.
class CreatureHolder : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> creature;

    void Update() override;
    const char* TypeName() const override { return "CreatureHolder"; }
};
