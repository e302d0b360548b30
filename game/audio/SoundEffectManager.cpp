/*
 * Keeps a single sound-effect player across scene loads and plays clips by type. Awake registers
 * the first instance, destroys the scene object of a later one and fills the dictionary that
 * PlaySound searches, so it has to run before any sound can be found.
 */
#include "game/audio/SoundEffectManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/state/GameState.h"

// An alias of the game state's own reference: Awake's assignment writes through to
// GameState::sound.effects.
engine::Ref<SoundEffectManager>& SoundEffectManager::instance = GameState::sound.effects;

const char* SoundEffectTypeName(SoundEffectManager::SoundEffectType type) {
    using T = SoundEffectManager::SoundEffectType;
    switch (type) {
    case T::Pick:
        return "Pick";
    case T::Hit:
        return "Hit";
    case T::Kill:
        return "Kill";
    case T::Die:
        return "Die";
    }
    return "Unknown";
}

void SoundEffectManager::Awake() {
    if (SoundEffectManager* first = instance.Get(); first && first != this) {
        engine::Destroy(&sceneObject());
        return;
    }
    instance = ref<SoundEffectManager>();
    sceneObject().scene().KeepAcrossSceneLoads(&sceneObject());
    if (auto* source = sceneObject().GetComponent<engine::AudioSource>())
        audioSource = source->ref<engine::AudioSource>();
    // try_emplace keeps the first clip when a type is listed twice.
    for (const SoundEffect& e : soundEffects) soundDictionary.try_emplace(e.type, e.clip);
}

void SoundEffectManager::PlaySound(SoundEffectType type) {
    auto it = soundDictionary.find(type);
    if (it == soundDictionary.end()) {
        engine::Log::Warning("Sound effect not found: {}", SoundEffectTypeName(type));
        return;
    }
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(it->second, 1.0f);
}
