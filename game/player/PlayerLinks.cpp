/*
 * Forwards the player's requests to the singletons and creature hooks present at the moment of the
 * call, looking them up afresh each time. Callers take the object from Current() and use its
 * virtual methods, so an installed replacement receives the same calls. A missing effect player,
 * ad caller, inventory or menu is warned of once per method for the whole run, through a static
 * flag.
 */
#include "game/player/PlayerLinks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsCall.h"
#include "game/ads/PkgManager.h"
#include "game/audio/SoundEffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/menus/PauseMenu.h"

using namespace engine;

namespace {

PlayerLinks defaultLinks;
PlayerLinks* installed = nullptr;

// `said` belongs to the caller, so a warning about the pick sound does not use up the one for the
// death sound.
void SkippedOnce(bool& said, std::string_view what) {
    if (said) return;
    said = true;
    Log::Warning("Player: {} is not in this game; the request is skipped", what);
}

void PlayEffect(SoundEffectManager::SoundEffectType type, bool& said) {
    if (auto& effects = SoundEffectManager::instance)
        effects->PlaySound(type);
    else
        SkippedOnce(said, "the sound-effect player");
}

} // namespace

PlayerLinks& PlayerLinks::Current() {
    return installed ? *installed : defaultLinks;
}

void PlayerLinks::Install(PlayerLinks* links) {
    installed = links;
}

bool PlayerLinks::AdFacadePresent() {
    return static_cast<bool>(QuillonPkg::PkgManager::Instance);
}

void PlayerLinks::ShowInterstitial() {
    if (auto& ads = QuillonPkg::AdsCall::Instance) {
        ads->ShowInterstitial();
        return;
    }
    static bool said = false;
    SkippedOnce(said, "the interstitial caller");
}

void PlayerLinks::PlayClip(const std::string& clipName, float volume, float pitch) {
    SoundManager::PlayAudio(clipName, volume, pitch);
}

void PlayerLinks::PlayPickSound() {
    static bool said = false;
    PlayEffect(SoundEffectManager::SoundEffectType::Pick, said);
}

void PlayerLinks::PlayDeathSound() {
    static bool said = false;
    PlayEffect(SoundEffectManager::SoundEffectType::Die, said);
}

void PlayerLinks::AddCollectedItem(SpawnObjectIdentity kind) {
    // An unfilled hook and a hook returning false end in the same warning; `add` is tested first
    // because a null function pointer must not be called.
    if (auto add = Creatures().addCollectedItem; add && add(kind)) return;
    static bool said = false;
    SkippedOnce(said, "the collected-items inventory");
}

void PlayerLinks::Collect(std::string_view counter) {
    if (PauseMenu* menu = PauseMenu::pauseMenu) {
        menu->Collect(std::string(counter));
        return;
    }
    static bool said = false;
    SkippedOnce(said, "the pause menu's counter");
}

void PlayerLinks::StrikeEnemy(SceneObject& enemy) {
    // Unlike the one-time warnings, this is logged at each strike nobody takes, with the enemy's
    // name.
    if (auto strike = Creatures().strike; strike && strike(enemy)) return;
    Log::Info("Player: \"{}\" has no creature behaviour to take the strike", enemy.name);
}
