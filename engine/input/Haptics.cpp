/*
 * Counts every pulse longer than zero and hands it to the installed motor, if there is one; Reset
 * clears the count but keeps the motor.
 */
#include "engine/input/Haptics.h"

#include <utility>

namespace engine {
namespace {
std::function<void(int)> g_motor;
int g_pulses = 0;
} // namespace

void Haptics::Pulse(int milliseconds) {
    if (milliseconds <= 0) return;
    ++g_pulses;
    if (g_motor) g_motor(milliseconds);
}

void Haptics::SetMotor(std::function<void(int)> motor) {
    g_motor = std::move(motor);
}

int Haptics::pulses() {
    return g_pulses;
}

void Haptics::Reset() {
    g_pulses = 0;
}

} // namespace engine
