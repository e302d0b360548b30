/*
 * Moves the shared clocks on, then takes the scene through its phases, with as many fixed steps as
 * the saved-up game time covers. Callbacks read those clocks, so they are set before the first one
 * runs. A quit request is looked at last, so the frame that raises it still finishes.
 */
#include "engine/loop/GameLoop.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"

namespace engine {

bool GameLoop::Frame(float realDelta) {
    if (quit_) return false;
    ++Time::frameCount;
    // The upper bound keeps one long stall from piling up a burst of fixed steps.
    Time::unscaledDeltaTime = std::clamp(realDelta, 0.0f, Time::maximumDeltaTime);
    Time::deltaTime = Time::unscaledDeltaTime * std::max(0.0f, Time::timeScale);
    Time::unscaledTime += Time::unscaledDeltaTime;
    Time::time += Time::deltaTime;

    Input::BeginFrame();
    for (auto& f : inputFeeders) f();

    scene_.RunPendingStarts();

    accumulator_ += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    // The tolerance keeps 1/60 s frames from drifting a step late through rounding.
    if (step > 0.0) {
        const float frameDelta = Time::deltaTime;
        // With a step of 0.02 and 0.05 saved up, two steps run and 0.01 waits for the next frame.
        while (accumulator_ + 1e-9 >= step) {
            accumulator_ -= step;
            Time::fixedTime += step;
            Time::inFixedStep = true;
            Time::deltaTime = Time::fixedDeltaTime;
            scene_.RunFixedUpdate();
            Time::inFixedStep = false;
            Time::deltaTime = frameDelta;
            // Starts left pending by this step run before the next step or Update.
            scene_.RunPendingStarts();
        }
        // A step taken within the tolerance leaves a tiny negative remainder, dropped here.
        if (accumulator_ < 0.0) accumulator_ = 0.0;
    }

    scene_.RunUpdate();
    scene_.RunTimers();
    scene_.RunLateUpdate();
    for (auto& h : frameHooks) h();
    scene_.RunEndOfFrame();
    SceneManager::ProcessPendingLoad(scene_);

    if (Application::quitRequested()) {
        scene_.RunApplicationQuit();
        for (auto& h : quitHooks) h();
        Preferences::Save();
        quit_ = true;
        return false;
    }
    return true;
}

} // namespace engine
