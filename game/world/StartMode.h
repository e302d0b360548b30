#pragma once
#include <chrono>
#include <optional>

// How a game starts: Quick ends every wait of the start (after Play, between the generation
// stages, before the first build, before the drop and behind the loading screen) as soon as what
// it waits for is done; Classic keeps the fixed delays (2 s after Play and after the scene
// starts, 1 s to the first build, 1.75 s to the drop, 5 s behind the loading screen). The
// player's choice lives in the preferences under kStartModeKey: 1 quick, 0 classic; quick until
// chosen.
enum class StartMode { Quick, Classic };

namespace start_mode {

constexpr const char* kStartModeKey = "QuickStart";

// A stored value that is neither 0 nor 1 is logged and read as quick; it stays in the store until
// the player chooses again.
StartMode Read();
void Store(StartMode mode);
const char* Name(StartMode mode);

// Wall-clock marks of one start, for the run report: from Play on the title (or the game scene's
// load, when the run starts there) to the player's controls switching on and to the loading
// screen lifting.
class StartClock {
  public:
    static void MarkPlay();
    // Starts the clock when Play did not (a run that opens straight into the game scene).
    static void MarkSceneStart();
    static void MarkPlayable();
    static void MarkViewBuilt();
    static void Reset();
    // Game seconds (unscaled) from Play to each mark of the latest start; negative until reached.
    static double &playableAfter, &viewBuiltAfter;

  private:
    static std::optional<std::chrono::steady_clock::time_point>& Begin();
    static double& beginGameTime_;
};

} // namespace start_mode
