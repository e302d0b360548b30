#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class PlayerIO;

// The touch buttons that act in the world (jump, break, place, pick, fly) stand on `group`, which
// this keeps active only while the world is what the player sees: a menu or a panel open over it
// takes them away, so they neither cover its buttons nor act behind it. The hotbar goes while the
// pause menu is open, whose pages take the whole height of a phone (its keys still answer).
class TouchActionsShown : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> group;
    engine::Ref<engine::SceneObject> hotbar;
    engine::Ref<PlayerIO> player;

    void Update() override;
    const char* TypeName() const override { return "TouchActionsShown"; }
};
