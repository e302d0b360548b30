/*
 * Counts down by frame time, and restarts the frame after reaching zero or below.
 */
#include "game/behaviours/timescript.h"

#include "engine/core/Time.h"

void timescript::Update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0.0f)
        timeRemaining -= engine::Time::deltaTime;
    else
        timeRemaining = 100.0f;
}
