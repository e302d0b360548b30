#include "game/player/PlayerLinks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/menus/PauseMenu.h"

// Each link reaches its subsystem once that subsystem is part of the build; until then the
// request is skipped with one log line per kind of request.
#if __has_include("game/ads/PkgManager.h") && __has_include("game/ads/AdsCall.h")
#include "game/ads/AdsCall.h"
#include "game/ads/PkgManager.h"
#define PLAYER_LINKS_ADS 1
#endif
#if __has_include("game/audio/SoundEffectManager.h")
#include "game/audio/SoundEffectManager.h"
#define PLAYER_LINKS_EFFECTS 1
#endif
#if __has_include("game/creatures/NewInventorySystem.h")
#include "game/creatures/NewInventorySystem.h"
#define PLAYER_LINKS_INVENTORY 1
#endif
#if __has_include("game/creatures/EnemyAI.h")
#include "game/creatures/EnemyAI.h"
#define PLAYER_LINKS_ENEMIES 1
#endif

using namespace engine;

namespace {

PlayerLinks defaultLinks;
PlayerLinks* installed = nullptr;

void SkippedOnce(bool& said, std::string_view what) {
    if (said) return;
    said = true;
    Log::Warning("Player: {} is not in this game; the request is skipped", what);
}

// The menu's counters, through whichever form of Collect the menu offers.
template <class Menu> bool CollectOn(Menu* menu, std::string_view counter) {
    if constexpr (requires(Menu * m, const std::string& s) { m->Collect(s); }) {
        if (!menu) return false;
        menu->Collect(std::string(counter));
        return true;
    } else {
        return false;
    }
}

#ifdef PLAYER_LINKS_EFFECTS
void PlayEffect(SoundEffectManager::SoundEffectType type, bool& said) {
    if (auto& effects = SoundEffectManager::instance)
        effects->PlaySound(type);
    else
        SkippedOnce(said, "the sound-effect player");
}
#endif

} // namespace

PlayerLinks& PlayerLinks::Current() {
    return installed ? *installed : defaultLinks;
}

void PlayerLinks::Install(PlayerLinks* links) {
    installed = links;
}

bool PlayerLinks::AdFacadePresent() {
#ifdef PLAYER_LINKS_ADS
    return static_cast<bool>(QuillonPkg::PkgManager::Instance);
#else
    return false;
#endif
}

void PlayerLinks::ShowInterstitial() {
#ifdef PLAYER_LINKS_ADS
    if (auto& ads = QuillonPkg::AdsCall::Instance) {
        ads->ShowInterstitial();
        return;
    }
#endif
    static bool said = false;
    SkippedOnce(said, "the interstitial caller");
}

void PlayerLinks::PlayClip(const std::string& clipName, float volume, float pitch) {
    SoundManager::PlayAudio(clipName, volume, pitch);
}

void PlayerLinks::PlayPickSound() {
    static bool said = false;
#ifdef PLAYER_LINKS_EFFECTS
    PlayEffect(SoundEffectManager::SoundEffectType::Pick, said);
#else
    SkippedOnce(said, "the sound-effect player");
#endif
}

void PlayerLinks::PlayDeathSound() {
    static bool said = false;
#ifdef PLAYER_LINKS_EFFECTS
    PlayEffect(SoundEffectManager::SoundEffectType::Die, said);
#else
    SkippedOnce(said, "the sound-effect player");
#endif
}

void PlayerLinks::AddCollectedItem(SpawnObjectIdentity kind) {
#ifdef PLAYER_LINKS_INVENTORY
    if (auto& inventory = NewInventorySystem::Instance) {
        inventory->AddItem(kind);
        return;
    }
#else
    (void)kind;
#endif
    static bool said = false;
    SkippedOnce(said, "the collected-items inventory");
}

void PlayerLinks::Collect(std::string_view counter) {
    if (CollectOn(PauseMenu::pauseMenu, counter)) return;
    static bool said = false;
    SkippedOnce(said, "the pause menu's counter");
}

void PlayerLinks::StrikeEnemy(SceneObject& enemy) {
#ifdef PLAYER_LINKS_ENEMIES
    if (EnemyAI* ai = enemy.GetComponent<EnemyAI>()) {
        ai->OnHit();
        return;
    }
#endif
    Log::Info("Player: \"{}\" has no creature behaviour to take the strike", enemy.name);
}
