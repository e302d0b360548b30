#pragma once
#include <functional>
#include <vector>

namespace engine {

class Scene;

// Runs frames of the current scene in a fixed order:
//   time advance -> input feeders -> pending Starts -> fixed steps (0 or more) -> Update ->
//   delayed calls and routines -> LateUpdate -> frame hooks (drawing) -> end of frame
//   (destruction, scene loads) -> quit handling.
// Fixed steps come from an accumulator of game time, so a frame may run zero, one or several.
class GameLoop {
  public:
    explicit GameLoop(Scene& scene) : scene_(scene) {}

    // Runs one frame whose real duration was `realDelta` seconds. Returns false once the
    // application has quit (its quit handlers have run).
    bool Frame(float realDelta);

    // Called at the start of each frame after time has advanced (input backends, scripts).
    std::vector<std::function<void()>> inputFeeders;
    // Called after LateUpdate (drawing, screenshots).
    std::vector<std::function<void()>> frameHooks;
    // Called once when the application quits, after every behaviour's quit handler.
    std::vector<std::function<void()>> quitHooks;

    bool quit() const { return quit_; }

  private:
    Scene& scene_;
    double accumulator_ = 0.0;
    bool quit_ = false;
};

} // namespace engine
