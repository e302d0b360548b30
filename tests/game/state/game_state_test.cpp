// The one reset of the run's global state: every value the engine and the game keep for the whole
// run, written through the name the code uses, is back at its start value after GameState::Reset.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "game/PlayerWatch.h"
#include "game/ads/AdNetworkManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdsCall.h"
#include "game/ads/AdsLoadCanvas.h"
#include "game/ads/MyGlobalValues.h"
#include "game/ads/PkgManager.h"
#include "game/audio/SoundEffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/creatures/EnemyAI.h"
#include "game/creatures/NewInventorySystem.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/TitleScreenManager.h"
#include "game/player/PlayerController.h"
#include "game/state/GameState.h"
#include "game/state/LaunchSettings.h"
#include "game/world/StartMode.h"
#include "game/world/World.h"

using namespace engine;
using namespace QuillonPkg;

namespace {

// Stand-ins that read as set: a pointer that is never followed, and a reference that reads as
// alive for as long as the test holds `alive` (it shares that owner, so no component is built).
int anchor = 0;
// Owner shared by every Ref that Live makes, whatever its type. It holds a plain int, so when the
// last share goes an int is freed and no component destructor runs.
const auto alive = std::make_shared<int>(0);
// Gives each type the same non-null address, that of `anchor`. The rows only compare such a
// pointer with nullptr; reading through it or deleting it would treat an int as a T, so no game
// code may run between a change and the reset that clears it.
template <class T> T* Fake() {
    return reinterpret_cast<T*>(&anchor);
}
// Uses the aliasing constructor of shared_ptr: the ownership comes from `alive`, the stored
// pointer from Fake. The result has a living owner and a non-null pointer, so it tests true and a
// check such as `!PkgManager::Instance` fails until the reset clears it.
template <class T> Ref<T> Live() {
    return Ref<T>(std::shared_ptr<T>(alive, Fake<T>()));
}

// One row of the table: a label and two closures that work on the global itself, so a row keeps no
// copy of the value it changes. Both tests rely on one rule: after `change` has run, `atStart`
// must return false until some reset runs. A new global is covered by adding a row, with no edit
// to the test loops unless a part reset also covers it.
struct Value {
    // Printed when a check fails, and also matched by the part reset test, which sorts rows by
    // prefix or full name. Renaming a row can therefore change what that test expects of it.
    const char* name;
    // The value written has to differ from the start value, which is not zero everywhere:
    // Time::timeScale starts at 1 and is set to 0, while Time::deltaTime starts at 0 and is set to
    // 0.5. Nothing undoes a single change; the value stays until a reset.
    std::function<void()> change; // to something other than its start value
    // Compares exactly, floats included. Time::fixedDeltaTime must equal 0.02f to the bit, so a
    // reset that arrives at a nearly equal number fails.
    std::function<bool()> atStart;
};

// Every value, each with the start value a fresh run has.
std::vector<Value> Values() {
    // These are locals, so the colour checks capture them by copy with [=]. A capture by reference
    // would dangle once Values returns. None of them is black, so assigning {} in the matching
    // `change` moves the setting off its start.
    const glm::vec3 fogColor{0.72f, 0.82f, 0.95f}, skyColor{0.53f, 0.73f, 0.96f},
        horizonColor{0.78f, 0.87f, 0.97f}, ambientLight{0.45f, 0.47f, 0.52f};
    // The rows run in this order. It matters for the start clock: MarkPlay comes first and
    // beginGameTime is written after it, so 4.0 is what stands there whatever MarkPlay does to the
    // clock. The kill and strike rows write the counter in GameState::creatures but read it
    // through EnemyAI, so they also check that the two names reach the same value.
    return {
        {"Time::deltaTime", [] { Time::deltaTime = 0.5f; }, [] { return Time::deltaTime == 0.0f; }},
        {"Time::unscaledDeltaTime", [] { Time::unscaledDeltaTime = 0.5f; },
         [] { return Time::unscaledDeltaTime == 0.0f; }},
        {"Time::fixedDeltaTime", [] { Time::fixedDeltaTime = 0.1f; },
         [] { return Time::fixedDeltaTime == 0.02f; }},
        {"Time::timeScale", [] { Time::timeScale = 0.0f; }, [] { return Time::timeScale == 1.0f; }},
        {"Time::maximumDeltaTime", [] { Time::maximumDeltaTime = 1.0f; },
         [] { return Time::maximumDeltaTime == 0.3333f; }},
        {"Time::time", [] { Time::time = 9.0; }, [] { return Time::time == 0.0; }},
        {"Time::unscaledTime", [] { Time::unscaledTime = 9.0; },
         [] { return Time::unscaledTime == 0.0; }},
        {"Time::fixedTime", [] { Time::fixedTime = 9.0; }, [] { return Time::fixedTime == 0.0; }},
        {"Time::frameCount", [] { Time::frameCount = 9; }, [] { return Time::frameCount == 0; }},
        {"Time::inFixedStep", [] { Time::inFixedStep = true; }, [] { return !Time::inFixedStep; }},
        {"Application::identifier", [] { Application::identifier = "org.example.other"; },
         [] { return Application::identifier == "com.blockvale.game"; }},
        {"Application::targetFrameRate", [] { Application::targetFrameRate = 30; },
         [] { return Application::targetFrameRate == -1; }},
        {"Application::sleepTimeout", [] { Application::sleepTimeout = 60; },
         [] { return Application::sleepTimeout == -2; }},
        {"Application::vSyncCount", [] { Application::vSyncCount = 0; },
         [] { return Application::vSyncCount == -1; }},
        {"Application::isHeadless", [] { Application::isHeadless = true; },
         [] { return !Application::isHeadless; }},
        {"Application::canQuit", [] { Application::canQuit = false; },
         [] { return Application::canQuit; }},
        {"Application::awaitingPlayer", [] { Application::awaitingPlayer = true; },
         [] { return !Application::awaitingPlayer; }},
        {"RenderStats::backend", [] { RenderStats::backend = "gl"; },
         [] { return RenderStats::backend == "none"; }},
        {"RenderStats::drawCalls", [] { RenderStats::drawCalls = 3; },
         [] { return RenderStats::drawCalls == 0; }},
        {"RenderStats::shadowDrawCalls", [] { RenderStats::shadowDrawCalls = 3; },
         [] { return RenderStats::shadowDrawCalls == 0; }},
        {"RenderStats::visibleObjects", [] { RenderStats::visibleObjects = 3; },
         [] { return RenderStats::visibleObjects == 0; }},
        {"RenderStats::culledObjects", [] { RenderStats::culledObjects = 3; },
         [] { return RenderStats::culledObjects == 0; }},
        {"RenderStats::hiddenObjects", [] { RenderStats::hiddenObjects = 3; },
         [] { return RenderStats::hiddenObjects == 0; }},
        {"RenderStats::renderScale", [] { RenderStats::renderScale = 0.5f; },
         [] { return RenderStats::renderScale == 1.0f; }},
        {"RenderStats::frameCpuMs", [] { RenderStats::frameCpuMs.Add(16.0); },
         [] { return RenderStats::frameCpuMs.count() == 0; }},
        {"RenderStats::frames", [] { RenderStats::frames.Start(1.0, 1.0); },
         [] { return !RenderStats::frames.started(); }},
        {"RenderStats::meshUploadMs", [] { RenderStats::meshUploadMs = 2.0; },
         [] { return RenderStats::meshUploadMs == 0.0; }},
        {"RenderSettings::fog", [] { RenderSettings::fog = true; },
         [] { return !RenderSettings::fog; }},
        {"RenderSettings::fogColor", [] { RenderSettings::fogColor = {}; },
         [=] { return RenderSettings::fogColor == fogColor; }},
        {"RenderSettings::fogDensity", [] { RenderSettings::fogDensity = 1.0f; },
         [] { return RenderSettings::fogDensity == 0.012f; }},
        {"RenderSettings::skyColor", [] { RenderSettings::skyColor = {}; },
         [=] { return RenderSettings::skyColor == skyColor; }},
        {"RenderSettings::horizonColor", [] { RenderSettings::horizonColor = {}; },
         [=] { return RenderSettings::horizonColor == horizonColor; }},
        {"RenderSettings::sunDisc", [] { RenderSettings::sunDisc = false; },
         [] { return RenderSettings::sunDisc; }},
        {"RenderSettings::ambientLight", [] { RenderSettings::ambientLight = {}; },
         [=] { return RenderSettings::ambientLight == ambientLight; }},
        {"RenderScale::choice", [] { RenderScale::choice = 0.75f; },
         [] { return RenderScale::choice == 0.0f; }},
        {"RenderScale::inUse", [] { RenderScale::inUse = 0.75f; },
         [] { return RenderScale::inUse == 1.0f; }},
        {"RenderScale::byCanvas", [] { RenderScale::byCanvas = true; },
         [] { return !RenderScale::byCanvas; }},
        {"Cursor::lockState", [] { Cursor::lockState = CursorLockMode::Locked; },
         [] { return Cursor::lockState == CursorLockMode::None; }},
        {"Cursor::visible", [] { Cursor::visible = false; }, [] { return Cursor::visible; }},
        {"Physics::queriesHitTriggers", [] { Physics::queriesHitTriggers = true; },
         [] { return !Physics::queriesHitTriggers; }},
        {"Physics::queriesHitBackfaces", [] { Physics::queriesHitBackfaces = true; },
         [] { return !Physics::queriesHitBackfaces; }},
        {"AudioListener::volume", [] { AudioListener::volume = 0.0f; },
         [] { return AudioListener::volume == 1.0f; }},

        {"PlayerController::instance",
         [] { PlayerController::instance = Fake<PlayerController>(); },
         [] { return PlayerController::instance == nullptr; }},
        {"TitleScreenManager::Instance",
         [] { TitleScreenManager::Instance = Fake<TitleScreenManager>(); },
         [] { return TitleScreenManager::Instance == nullptr; }},
        {"the registered title screen",
         [] { GameState::titleScreen.registered = Live<TitleScreenManager>(); },
         [] { return !GameState::titleScreen.registered; }},
        {"TitleScreenManager::isSurvivalMode", [] { TitleScreenManager::isSurvivalMode = true; },
         [] { return !TitleScreenManager::isSurvivalMode; }},
        {"TitleScreenManager::IsresetSurvivalData",
         [] { TitleScreenManager::IsresetSurvivalData = true; },
         [] { return !TitleScreenManager::IsresetSurvivalData; }},
        {"PauseMenu::pauseMenu", [] { PauseMenu::pauseMenu = Fake<PauseMenu>(); },
         [] { return PauseMenu::pauseMenu == nullptr; }},
        {"the registered pause menu", [] { GameState::pauseMenu.registered = Live<PauseMenu>(); },
         [] { return !GameState::pauseMenu.registered; }},
        {"World::currentWorld", [] { World::currentWorld = Fake<World>(); },
         [] { return World::currentWorld == nullptr; }},
        {"StartClock::playableAfter", [] { start_mode::StartClock::playableAfter = 2.0; },
         [] { return start_mode::StartClock::playableAfter == -1.0; }},
        {"StartClock::viewBuiltAfter", [] { start_mode::StartClock::viewBuiltAfter = 2.0; },
         [] { return start_mode::StartClock::viewBuiltAfter == -1.0; }},
        {"the start clock's Play mark", [] { start_mode::StartClock::MarkPlay(); },
         [] { return !GameState::startClock.begin; }},
        {"the start clock's game time at Play", [] { GameState::startClock.beginGameTime = 4.0; },
         [] { return GameState::startClock.beginGameTime == 0.0; }},
        {"SoundManager::SOUND_MANAGER", [] { SoundManager::SOUND_MANAGER = Live<SoundManager>(); },
         [] { return !SoundManager::SOUND_MANAGER; }},
        {"SoundManager::CLIPS",
         [] {
             // One clip of eight zero samples is enough, because the check only asks whether the
             // list is empty.
             SoundManager::CLIPS = {AudioClip::FromSamples("a", std::vector<float>(8), 1, 8000)};
         },
         [] { return SoundManager::CLIPS.empty(); }},
        {"SoundEffectManager::instance",
         [] { SoundEffectManager::instance = Live<SoundEffectManager>(); },
         [] { return !SoundEffectManager::instance; }},
        {"NewInventorySystem::Instance",
         [] { NewInventorySystem::Instance = Live<NewInventorySystem>(); },
         [] { return !NewInventorySystem::Instance; }},
        {"EnemyAI::killCount", [] { GameState::creatures.kills = 2; },
         [] { return EnemyAI::killCount() == 0; }},
        {"EnemyAI::strikeCount", [] { GameState::creatures.strikes = 2; },
         [] { return EnemyAI::strikeCount() == 0; }},
        {"PlayerWatch::framesInsideSolid", [] { PlayerWatch::framesInsideSolid = 5; },
         [] { return PlayerWatch::framesInsideSolid == 0; }},
        {"PlayerWatch::framesBelowFloor", [] { PlayerWatch::framesBelowFloor = 5; },
         [] { return PlayerWatch::framesBelowFloor == 0; }},
        {"PlayerWatch::firstBuildHeapKb", [] { PlayerWatch::firstBuildHeapKb = 5; },
         [] { return PlayerWatch::firstBuildHeapKb == 0; }},
        {"PlayerWatch::lastBuildHeapKb", [] { PlayerWatch::lastBuildHeapKb = 5; },
         [] { return PlayerWatch::lastBuildHeapKb == 0; }},
        {"PlayerWatch::firstBuildGraphicsMode", [] { PlayerWatch::firstBuildGraphicsMode = 2; },
         [] { return PlayerWatch::firstBuildGraphicsMode == -1; }},
        {"PlayerWatch::lastBuildGraphicsMode", [] { PlayerWatch::lastBuildGraphicsMode = 2; },
         [] { return PlayerWatch::lastBuildGraphicsMode == -1; }},
        {"AdSettings::commandLineMode", [] { AdSettings::commandLineMode = "fill"; },
         [] { return AdSettings::commandLineMode.empty(); }},
        {"PkgManager::Instance", [] { PkgManager::Instance = Live<PkgManager>(); },
         [] { return !PkgManager::Instance; }},
        {"PkgManager::grantReward", [] { PkgManager::grantReward = [] {}; },
         [] { return !PkgManager::grantReward; }},
        {"AdNetworkManager::Instance",
         [] { AdNetworkManager::Instance = Live<AdNetworkManager>(); },
         [] { return !AdNetworkManager::Instance; }},
        {"AdsLoadCanvas::Instance", [] { AdsLoadCanvas::Instance = Live<AdsLoadCanvas>(); },
         [] { return !AdsLoadCanvas::Instance; }},
        {"AdsCall::Instance", [] { AdsCall::Instance = Live<AdsCall>(); },
         [] { return !AdsCall::Instance; }},
        {"LaunchSettings::seed", [] { LaunchSettings::Get().seed = 7; },
         [] { return !LaunchSettings::Get().seed; }},
        {"LaunchSettings::worldWidth", [] { LaunchSettings::Get().worldWidth = 4; },
         [] { return !LaunchSettings::Get().worldWidth; }},
        {"LaunchSettings::worldHeight", [] { LaunchSettings::Get().worldHeight = 4; },
         [] { return !LaunchSettings::Get().worldHeight; }},
        {"LaunchSettings::viewDistance", [] { LaunchSettings::Get().viewDistance = 3.0f; },
         [] { return !LaunchSettings::Get().viewDistance; }},
        {"LaunchSettings::graphicsMode", [] { LaunchSettings::Get().graphicsMode = 2; },
         [] { return !LaunchSettings::Get().graphicsMode; }},
        {"LaunchSettings::survival", [] { LaunchSettings::Get().survival = true; },
         [] { return !LaunchSettings::Get().survival; }},
        {"MyGlobalValues::rewardType", [] { MyGlobalValues::rewardType = "life"; },
         [] { return MyGlobalValues::rewardType == "doublecoins"; }},
        {"MyGlobalValues::selectedLvl", [] { MyGlobalValues::selectedLvl = 4; },
         [] { return MyGlobalValues::selectedLvl == 1; }},
        {"MyGlobalValues::adCounter", [] { MyGlobalValues::adCounter = 4; },
         [] { return MyGlobalValues::adCounter == 0; }},
        {"MyGlobalValues::oneTime", [] { MyGlobalValues::oneTime = true; },
         [] { return !MyGlobalValues::oneTime; }},
        {"MyGlobalValues::hideBanner", [] { MyGlobalValues::hideBanner = true; },
         [] { return !MyGlobalValues::hideBanner; }},
        {"MyGlobalValues::divider", [] { MyGlobalValues::divider = 4; },
         [] { return MyGlobalValues::divider == 0; }},
        {"MyGlobalValues::isLowRam", [] { MyGlobalValues::isLowRam = true; },
         [] { return !MyGlobalValues::isLowRam; }},
        {"MyGlobalValues::lvlId", [] { MyGlobalValues::lvlId = 4; },
         [] { return MyGlobalValues::lvlId == 0; }},
        {"MyGlobalValues::moregamesLink", [] { MyGlobalValues::moregamesLink = "x"; },
         [] { return MyGlobalValues::moregamesLink == MyGlobalValues::kDefaultMoreGamesLink; }},
        {"MyGlobalValues::ppLink", [] { MyGlobalValues::ppLink = "x"; },
         [] { return MyGlobalValues::ppLink == MyGlobalValues::kDefaultPrivacyPolicyLink; }},
    };
}

// Walks the table three times: untouched, changed, and reset. The first pass needs a process in
// which no earlier test has left a value changed, which is why the other test here ends with a
// whole reset.
TEST(GameStateTest, ResetPutsEveryValueBackAtItsStart) {
    // Building the table only stores the closures and runs none of them, so the first pass still
    // sees the values as the process started with them.
    const std::vector<Value> values = Values();
    // A fresh process starts where the reset puts it.
    for (const Value& v : values) EXPECT_TRUE(v.atStart()) << v.name << " at the start";
    // Each row is checked straight after its own change, before later rows write anything. The
    // changes pile up, so by the end of the loop the reset faces a state in which all the rows are
    // off their start together.
    for (const Value& v : values) {
        v.change();
        // Guards the last pass against passing for nothing. If a `change` wrote the start value,
        // or an `atStart` were true for any value, the row would look reset without the reset
        // having touched it. EXPECT rather than ASSERT lets the loop go on, so the other rows are
        // still reported and the reset below still runs.
        EXPECT_FALSE(v.atStart()) << v.name << " did not change";
    }
    // Also the clean-up of this test: until it runs, several instance pointers hold the address of
    // `anchor`. The reset has to drop them without following them.
    GameState::Reset();
    // A value that has a row but is left out of GameState::Reset shows up here by name. Clearing
    // everything to zero would not pass either: Application::targetFrameRate went from -1 to 30
    // and must read -1 again.
    for (const Value& v : values) EXPECT_TRUE(v.atStart()) << v.name << " after the reset";
}

// The classes' own resets of a part put back the same start values as the whole reset.
TEST(GameStateTest, ThePartResetsAgreeWithTheWholeReset) {
    // The closures read the live globals, so this table needs nothing from the other test. That
    // each `change` really moves its row off the start is taken for granted here, since the other
    // test checks it.
    const std::vector<Value> values = Values();
    // Changes all the rows, not just those the part resets cover. The others must still read as
    // changed further down, which is how a part reset that reaches too far is caught.
    for (const Value& v : values) v.change();
    // GameState::Reset is left out until the end, so whatever is back at its start in the loop
    // below was put there by these five calls alone.
    Time::Reset();
    RenderStats::Reset();
    RenderSettings::Reset();
    RenderScale::Reset();
    // Expected to restore three of the four start clock rows: playableAfter, viewBuiltAfter and
    // the Play mark. The game time at Play is expected to keep the 4.0 its row wrote.
    start_mode::StartClock::Reset();
    for (const Value& v : values) {
        // A std::string is needed for starts_with, and it makes the == comparisons below compare
        // text; on the const char* they would compare addresses.
        const std::string name = v.name;
        // True for the rows the five calls must restore. The prefix "Render" takes in RenderStats,
        // RenderSettings and RenderScale at once, so a new row with such a name is expected to be
        // covered without an edit here. The start clock rows are listed one by one because the
        // part reset does not cover them all.
        const bool part = name.starts_with("Time::") || name.starts_with("Render") ||
                          name == "StartClock::playableAfter" ||
                          name == "StartClock::viewBuiltAfter" ||
                          name == "the start clock's Play mark";
        // Fails in both directions. Time::frameCount goes from 9 back to 0, so both sides are
        // true; Cursor::visible stays false, so both sides are false. A covered row left changed,
        // or an outside row put back, makes the sides differ.
        EXPECT_EQ(v.atStart(), part) << v.name;
    }
    // The rows outside the parts are still changed, fake pointers among them. Without this call a
    // later test in the same process would start from them, and the first pass of the other test
    // would fail if it ran second.
    GameState::Reset();
}

} // namespace
