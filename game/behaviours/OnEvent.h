#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventList.h"

// Relays its object's enable, disable and trigger events to lists of calls set up by the scene.
class OnEvent : public engine::Behaviour {
  public:
    engine::EventList onEnable, onDisable, onTriggerEnter, onTriggerExit;

    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
    void OnTriggerEnter(engine::Collider&) override { onTriggerEnter.Invoke(); }
    void OnTriggerExit(engine::Collider&) override { onTriggerExit.Invoke(); }
    const char* TypeName() const override { return "OnEvent"; }
};
