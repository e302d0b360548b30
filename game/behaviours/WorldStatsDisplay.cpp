#include "game/behaviours/WorldStatsDisplay.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

using namespace engine;

WorldStatsDisplay::WorldStatsDisplay() {
    RegisterMethod("UpdateFPS", [this] { UpdateFPS(); });
}

void WorldStatsDisplay::Awake() {
    UpdateFPS();
}

void WorldStatsDisplay::UpdateFPS() {
    // Before the first frame, or with time stopped, there is no last frame to measure: 0, rather
    // than a division by zero.
    const double dt = Time::deltaTime;
    const double fps = dt > 0.0 ? 1.0 / dt : 0.0;
    // nearbyint rounds halves to even in the default rounding mode.
    if (Text* t = statsText.Get())
        t->text = "FPS: " + std::to_string(static_cast<long long>(std::nearbyint(fps)));
    Invoke("UpdateFPS", fpsUpdateTime);
}
