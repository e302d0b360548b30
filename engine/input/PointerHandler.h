#pragma once

namespace engine {

// Implemented by components that stand behind an on-screen button: they hear when a finger
// goes down on the button and when it lifts again.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown() = 0;
    virtual void OnPointerUp() = 0;
};

} // namespace engine
