#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// Plays a clip chosen by effect type on the one audio source of its object, as overlapping
// one-shots. A single instance lives for the whole run; one that comes with a reloaded scene
// removes itself, so the first one's clip table stays in force.
class SoundEffectManager : public engine::Behaviour {
  public:
    enum class SoundEffectType : int32_t { Pick = 0, Hit = 1, Kill = 2, Die = 3 };
    struct SoundEffect {
        SoundEffectType type = SoundEffectType::Pick;
        std::shared_ptr<engine::AudioClip> clip;
    };

    static engine::Ref<SoundEffectManager>& instance;

    // Type-to-clip entries in order; the first entry of a type wins.
    std::vector<SoundEffect> soundEffects;

    void PlaySound(SoundEffectType type);

    void Awake() override;
    const char* TypeName() const override { return "SoundEffectManager"; }

  private:
    std::map<SoundEffectType, std::shared_ptr<engine::AudioClip>> soundDictionary;
    engine::Ref<engine::AudioSource> audioSource;
};

const char* SoundEffectTypeName(SoundEffectManager::SoundEffectType type);
