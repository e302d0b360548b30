#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Puts its object, every frame, at the world position of `obj`, written as its local position.
class FollowTransform : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> obj;

    void Update() override {
        if (engine::SceneObject* o = obj.Get())
            transform().localPosition = o->transform().position();
    }
    const char* TypeName() const override { return "FollowTransform"; }
};
