#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

// Plays a clip chosen by name. Every call makes a short-lived sound object under the sound
// manager that plays the clip once and removes itself, so any number of sounds overlap, each with
// its own volume and pitch.
class SoundManager : public engine::Behaviour {
  public:
    using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

    // The clips that can be played, by their names; set in the scene.
    ClipList clips;

    // The most recently created sound manager, and its clips.
    static engine::Ref<SoundManager>& SOUND_MANAGER;
    static ClipList& CLIPS;

    // Volume 0.5, the source's own pitch; removed after the clip's length.
    void PlayAudio(const std::string& clipName);
    // Removed after the clip's length.
    static void PlayAudio(const std::string& clipName, float volume);
    // Removed after the clip's length times `pitch`.
    static void PlayAudio(const std::string& clipName, float volume, float pitch);
    // Removed after the clip's length.
    static void PlayAudio(const std::string& clipName, float volume, float pitch,
                          bool bypassReverbZones);

    void Awake() override;
    const char* TypeName() const override { return "SoundManager"; }

  private:
    struct Request {
        float volume = 0.5f;
        const float* pitch = nullptr;
        const bool* bypassReverbZones = nullptr;
        float delayScale = 1.0f;
    };
    static void Play(const std::string& clipName, const Request& request);
};
