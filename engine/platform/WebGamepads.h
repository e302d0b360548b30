#pragma once
#include <array>
#include <string>

#include "engine/input/Gamepad.h"

namespace engine {

// Game controllers in the browser through the Gamepad API, fed into engine::Gamepad. Browsers
// offer no events for the presses, so the pads are read once a frame; only pads the browser
// lays out in its standard mapping (A, B, X, Y, shoulders, triggers, Back, Start, the stick
// clicks, the D-pad, two sticks) are read.
class WebGamepads {
  public:
    void Poll();

  private:
    int pads_ = 0;
    std::array<bool, static_cast<size_t>(PadButton::Count)> held_{};
};

} // namespace engine
