#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays a clip at its object. The mixing backend reads these fields each frame; without one
// (headless runs, tests) the source keeps its state so the game logic behaves the same.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool bypassReverbZones = false;

    void Play() {
        playing_ = true;
        paused_ = false;
        ++playCount_;
    }
    void Stop() { playing_ = paused_ = false; }
    void Pause() {
        if (playing_) paused_ = true;
    }
    void UnPause() { paused_ = false; }
    bool isPlaying() const { return playing_ && !paused_; }
    int playCount() const { return playCount_; }

    const char* TypeName() const override { return "AudioSource"; }

  private:
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
};

} // namespace engine
