#pragma once
#include <functional>

namespace engine {

// The device's vibration motor, where it has one: a phone's browser does, a desktop does not (the
// pulse is then dropped). Each platform installs what moves it.
class Haptics {
  public:
    static void Pulse(int milliseconds);
    static void SetMotor(std::function<void(int)> motor);
    // Pulses asked for since the start (tests, the run report).
    static int pulses();
    static void Reset();
};

} // namespace engine
