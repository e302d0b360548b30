#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips at its object. Sources are positionless (heard the same wherever the listener is)
// unless `spatial` is set. Without a sound device the source keeps its state and timing, so game
// logic behaves the same with and without sound.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    // There are no reverb zones in the game's scenes; the flag is kept for the callers that set it.
    bool bypassReverbZones = false;
    bool spatial = false;
    float minDistance = 1.0f; // full volume up to here (spatial only)
    float maxDistance = 500.0f;

    // Starts `clip` from its beginning (again, if it was playing).
    void Play();
    // Plays `shot` once over whatever this source plays; any number can overlap. Stop ends them.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // The clip started by Play is sounding (not paused, not finished); one-shots do not count.
    bool isPlaying() const;
    int playCount() const { return playCount_; }
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
    const AudioClip* lastOneShot() const { return lastOneShot_.get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    ~AudioSource() override;

    const char* TypeName() const override { return "AudioSource"; }

  private:
    struct Voice {
        unsigned source = 0; // 0: silent
        uint64_t device = 0;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double silentLeft = 0.0; // seconds still to play when silent
    };

    bool Live(const Voice& v) const;
    void Release(Voice& v);
    void Configure(const Voice& v) const;
    void StartStream();
    void AddStreamBuffer();
    void FeedStream();
    bool QueueStreamBlock(unsigned buffer);
    void UpdateMain(float dt);

    Voice main_;
    std::vector<Voice> oneShots_;
    std::shared_ptr<AudioClip> lastOneShot_;
    std::vector<unsigned> streamBuffers_;
    std::vector<float> scratch_;
    int64_t streamNext_ = 0;
    bool streamDone_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double silentTime_ = 0.0; // playhead in clip seconds
    int playCount_ = 0;
};

} // namespace engine
