/*
 * Keeps the player's choice of start in the preferences and times one start of the game. The clock
 * is opened by MarkPlay, or by MarkSceneStart when it is not yet running; MarkPlayable then notes
 * its mark and MarkViewBuilt notes the last one and closes the clock. Marks made while it is
 * closed do nothing, so MarkPlayable has to come before MarkViewBuilt. The state lives in
 * GameState::startClock.
 */
#include "game/world/StartMode.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timings.h"
#include "engine/io/Preferences.h"
#include "game/state/GameState.h"

using engine::Preferences;

namespace start_mode {

StartMode Read() {
    if (!Preferences::HasKey(kStartModeKey)) return StartMode::Quick;
    // The fallback is -1, not a valid choice, so getting it back leads to the warning below.
    const int v = Preferences::GetInt(kStartModeKey, -1);
    if (v == 0) return StartMode::Classic;
    if (v != 1)
        engine::Log::Warning("Start: the preference {} is neither 0 nor 1; starting quick until "
                             "it is chosen again",
                             kStartModeKey);
    return StartMode::Quick;
}

void Store(StartMode mode) {
    Preferences::SetInt(kStartModeKey, mode == StartMode::Quick ? 1 : 0);
}

const char* Name(StartMode mode) {
    return mode == StartMode::Quick ? "Quick" : "Classic";
}

// These are references: every write through StartClock lands in GameState.
double& StartClock::playableAfter = GameState::startClock.playableAfter;
double& StartClock::viewBuiltAfter = GameState::startClock.viewBuiltAfter;
double& StartClock::beginGameTime_ = GameState::startClock.beginGameTime;

std::optional<std::chrono::steady_clock::time_point>& StartClock::Begin() {
    return GameState::startClock.begin;
}

// Takes two start times: the steady clock for the timings record and unscaled game time for the
// two marks. Calling it again restarts the clock and sets both marks back to -1.
void StartClock::MarkPlay() {
    Begin() = std::chrono::steady_clock::now();
    beginGameTime_ = engine::Time::unscaledTime;
    playableAfter = viewBuiltAfter = -1.0;
}

void StartClock::MarkSceneStart() {
    if (!Begin()) MarkPlay();
}

namespace {

// Records the milliseconds since begin under the given name.
void RecordSince(const std::optional<std::chrono::steady_clock::time_point>& begin,
                 const char* name) {
    if (!begin) return;
    engine::Timings::Record(
        name, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *begin)
                  .count());
}

} // namespace

void StartClock::MarkPlayable() {
    if (!Begin()) return;
    RecordSince(Begin(), "PlayToPlayable");
    // With Play at 12.0 s and the controls on at 15.5 s this gives 3.5. The clock runs on for
    // MarkViewBuilt.
    playableAfter = engine::Time::unscaledTime - beginGameTime_;
}

void StartClock::MarkViewBuilt() {
    if (!Begin()) return;
    RecordSince(Begin(), "PlayToViewBuilt");
    viewBuiltAfter = engine::Time::unscaledTime - beginGameTime_;
    // The next start is timed from its own Play.
    Begin().reset();
}

// Drops a start under way; later marks are ignored until the clock is opened again.
void StartClock::Reset() {
    Begin().reset();
    playableAfter = viewBuiltAfter = -1.0;
}

} // namespace start_mode
