#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Samples made on demand for a clip too long to keep in memory (music). Render must give the same
// samples for the same frames every time, so a source can start, loop or be restarted anywhere.
class ClipStream {
  public:
    virtual ~ClipStream() = default;
    // Fills `out` with interleaved samples from `firstFrame` on; the range never runs past the
    // clip's end.
    virtual void Render(int64_t firstFrame, std::span<float> out) const = 0;
};

// A sound: interleaved float samples (-1 to 1) at a sample rate, or a stream that makes them as a
// source plays. A clip's name is the name callers look it up by.
class AudioClip {
  public:
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int frequency);
    static std::shared_ptr<AudioClip> Streamed(std::string name, int64_t frames, int channels,
                                               int frequency,
                                               std::shared_ptr<const ClipStream> stream);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    std::string name;

    // Length in seconds at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }
    const ClipStream* stream() const { return stream_.get(); }
    bool streamed() const { return stream_ != nullptr; }

    // The clip's samples as a buffer of the open sound device, uploaded on first use; 0 without a
    // device or for a streamed clip.
    unsigned DeviceBuffer() const;

  private:
    AudioClip() = default;
    std::vector<float> samples_;
    std::shared_ptr<const ClipStream> stream_;
    int64_t frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    mutable unsigned buffer_ = 0;
    mutable uint64_t bufferDevice_ = 0; // the device generation the buffer belongs to
};

} // namespace engine
