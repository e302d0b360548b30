#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/EventList.h"
#include "engine/ui/PointerClickHandler.h"

namespace engine {

// A pressable element: it needs a graphic that catches pointers on its object or below it.
// A press and release over it (mouse button 0 or a finger) runs `onClick`. While held, the
// graphics of its object are drawn tinted with `pressedTint`.
class Button : public Component, public PointerHandler, public PointerClickHandler {
  public:
    EventList onClick;
    bool interactable = true;
    glm::vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.0f};

    bool pressed() const { return pressed_ && interactable; }

    void OnPointerDown() override { pressed_ = true; }
    void OnPointerUp() override { pressed_ = false; }
    void OnPointerClick() override {
        if (interactable && isActiveAndEnabled()) onClick.Invoke();
    }
    void OnDisable() override { pressed_ = false; }
    const char* TypeName() const override { return "Button"; }

  private:
    bool pressed_ = false;
};

} // namespace engine
