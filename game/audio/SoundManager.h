#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Plays sounds by clip name. For now a sound is only written to the log (info level), so the
// callers' sound events can be followed and checked before the clips and sources exist.
class SoundManager : public engine::Behaviour {
  public:
    // The most recently created sound manager.
    static SoundManager* SOUND_MANAGER;

    static void PlayAudio(const std::string& clipName, float volume, float pitch);

    void Awake() override { SOUND_MANAGER = this; }
    void OnDestroy() override {
        if (SOUND_MANAGER == this) SOUND_MANAGER = nullptr;
    }
    const char* TypeName() const override { return "SoundManager"; }
};
