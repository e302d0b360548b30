#include "game/audio/SoundManager.h"

#include "engine/core/Log.h"

SoundManager* SoundManager::SOUND_MANAGER = nullptr;

void SoundManager::PlayAudio(const std::string& clipName, float volume, float pitch) {
    engine::Log::Info("Sound \"{}\" at volume {:.2f}, pitch {:.3f}", clipName, volume, pitch);
}
