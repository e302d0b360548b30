#include "game/audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/behaviours/DestroyWithDelay.h"
#include "game/state/GameState.h"

engine::Ref<SoundManager>& SoundManager::SOUND_MANAGER = GameState::sound.SOUND_MANAGER;
SoundManager::ClipList& SoundManager::CLIPS = GameState::sound.CLIPS;

void SoundManager::Awake() {
    // No check for an earlier manager: the last one created wins.
    SOUND_MANAGER = ref<SoundManager>();
    CLIPS = clips;
}

void SoundManager::PlayAudio(const std::string& clipName) {
    Play(clipName, {});
}

void SoundManager::PlayAudio(const std::string& clipName, float volume) {
    Play(clipName, {.volume = volume});
}

void SoundManager::PlayAudio(const std::string& clipName, float volume, float pitch) {
    Play(clipName, {.volume = volume, .pitch = &pitch, .delayScale = pitch});
}

void SoundManager::PlayAudio(const std::string& clipName, float volume, float pitch,
                             bool bypassReverbZones) {
    Play(clipName, {.volume = volume, .pitch = &pitch, .bypassReverbZones = &bypassReverbZones});
}

void SoundManager::Play(const std::string& clipName, const Request& request) {
    // Every match replaces the one before: the last clip of that name is played.
    std::shared_ptr<engine::AudioClip> found;
    for (const auto& c : CLIPS)
        if (c && c->name == clipName) found = c;
    if (!found) return;
    // Without a live manager there is no parent for the sound; the sound is skipped rather than
    // left to fail.
    SoundManager* manager = SOUND_MANAGER.Get();
    if (!manager) return;

    engine::SceneObject* o =
        manager->sceneObject().scene().CreateObject(clipName, &manager->transform());
    auto* source = o->AddComponent<engine::AudioSource>();
    o->AddComponent<DestroyWithDelay>()->delay = found->length() * request.delayScale;
    if (request.bypassReverbZones) source->bypassReverbZones = *request.bypassReverbZones;
    source->clip = found;
    source->volume = request.volume;
    if (request.pitch) source->pitch = *request.pitch;
    source->Play();
}
