#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/state/LaunchSettings.h"

namespace engine {
class AudioClip;
} // namespace engine

class ChunkSource;
class NewInventorySystem;
class PauseMenu;
class PlayerController;
class SoundEffectManager;
class SoundManager;
class TitleScreenManager;
class World;

namespace QuillonPkg {
class AdNetworkManager;
class AdsCall;
class AdsLoadCanvas;
class PkgManager;
} // namespace QuillonPkg

// Every value the game keeps for the whole run, with the value it starts with. The classes read
// and write their own through static references of the same names (PlayerController::instance,
// World::currentWorld, MyGlobalValues::adCounter, LaunchSettings::Get(), ...), so this file names
// no class of another folder in full and sits below all of them.
struct PlayerControllerState {
    PlayerController* instance = nullptr;
};

struct TitleScreenState {
    TitleScreenManager* Instance = nullptr;
    engine::Ref<TitleScreenManager> registered;
    bool isSurvivalMode = false;
    bool IsresetSurvivalData = false;
};

struct PauseMenuState {
    PauseMenu* pauseMenu = nullptr;
    engine::Ref<PauseMenu> registered;
};

struct WorldState {
    World* currentWorld = nullptr;
    // The same world as the chunks see it (ChunkSource::Current).
    engine::Ref<ChunkSource> chunkSource;
};

struct StartClockState {
    std::optional<std::chrono::steady_clock::time_point> begin;
    double beginGameTime = 0.0;
    double playableAfter = -1.0;
    double viewBuiltAfter = -1.0;
};

struct SoundState {
    engine::Ref<SoundManager> SOUND_MANAGER;
    std::vector<std::shared_ptr<engine::AudioClip>> CLIPS;
    engine::Ref<SoundEffectManager> effects;
};

struct CreatureState {
    engine::Ref<NewInventorySystem> inventory;
    int kills = 0;
    int strikes = 0;
};

struct PlayerWatchState {
    int64_t framesInsideSolid = 0;
    int64_t framesBelowFloor = 0;
    int64_t firstBuildHeapKb = 0;
    int64_t lastBuildHeapKb = 0;
    int firstBuildGraphicsMode = -1;
    int lastBuildGraphicsMode = -1;
};

struct AdState {
    std::string commandLineMode;
    engine::Ref<QuillonPkg::PkgManager> pkgManager;
    std::function<void()> grantReward;
    engine::Ref<QuillonPkg::AdNetworkManager> adNetworkManager;
    engine::Ref<QuillonPkg::AdsLoadCanvas> adsLoadCanvas;
    engine::Ref<QuillonPkg::AdsCall> adsCall;
};

struct GlobalValuesState {
    static constexpr const char* kDefaultMoreGamesLink = "market://search?q=pub:Blockvale";
    static constexpr const char* kDefaultPrivacyPolicyLink = "https://blockvale.example/privacy";
    std::string rewardType = "doublecoins";
    int32_t selectedLvl = 1;
    int32_t adCounter = 0;
    bool oneTime = false;
    bool hideBanner = false;
    int64_t divider = 0;
    bool isLowRam = false;
    int32_t lvlId = 0;
    std::string moregamesLink = kDefaultMoreGamesLink;
    std::string ppLink = kDefaultPrivacyPolicyLink;
};

class GameState {
  public:
    static PlayerControllerState player;
    static TitleScreenState titleScreen;
    static PauseMenuState pauseMenu;
    static WorldState world;
    static StartClockState startClock;
    static SoundState sound;
    static CreatureState creatures;
    static PlayerWatchState playerWatch;
    static AdState ads;
    static GlobalValuesState globalValues;
    static LaunchSettings launch;

    // Puts every value above, and the engine's own, back to its start value, as a fresh run has
    // it.
    static void Reset();
};
