#pragma once

namespace engine {

// Implemented by user-interface components that hear a click: a pointer pressed on their
// element and released over it again.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

} // namespace engine
