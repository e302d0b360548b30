/*
 * Binds the static members of Time to the fields of EngineState::time, so a write through either
 * is seen by both.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/EngineState.h"

namespace engine {

float& Time::deltaTime = EngineState::time.deltaTime;
float& Time::unscaledDeltaTime = EngineState::time.unscaledDeltaTime;
float& Time::fixedDeltaTime = EngineState::time.fixedDeltaTime;
float& Time::timeScale = EngineState::time.timeScale;
float& Time::maximumDeltaTime = EngineState::time.maximumDeltaTime;
double& Time::time = EngineState::time.time;
double& Time::unscaledTime = EngineState::time.unscaledTime;
double& Time::fixedTime = EngineState::time.fixedTime;
int64_t& Time::frameCount = EngineState::time.frameCount;
bool& Time::inFixedStep = EngineState::time.inFixedStep;

namespace {
// Taken during static initialisation; Reset does not move it.
const auto kStart = std::chrono::steady_clock::now();
}

double Time::RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Time::Reset() {
    // Assigns new values into the same object, so the references above stay valid.
    EngineState::time = {};
}

} // namespace engine
