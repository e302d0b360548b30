/*
 * Builds clips from samples or from a stream, and keeps one lazily made device buffer per
 * in-memory clip, remade when the device generation changes.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int frequency) {
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name = std::move(name);
    c->channels_ = std::clamp(channels, 1, 2);
    c->frequency_ = std::max(frequency, 1);
    // Integer division drops an incomplete last frame: 5 stereo samples make 2 frames, and the
    // resize below trims them to 4 samples.
    c->frames_ = static_cast<int64_t>(samples.size()) / c->channels_;
    c->samples_ = std::move(samples);
    c->samples_.resize(static_cast<size_t>(c->frames_ * c->channels_));
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, int64_t frames, int channels,
                                               int frequency,
                                               std::shared_ptr<const ClipStream> stream) {
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name = std::move(name);
    c->channels_ = std::clamp(channels, 1, 2);
    c->frequency_ = std::max(frequency, 1);
    c->frames_ = std::max<int64_t>(frames, 0);
    c->stream_ = std::move(stream);
    return c;
}

// A buffer from an earlier generation went with its context, and its number may now belong to
// another clip.
AudioClip::~AudioClip() {
    if (buffer_ && bufferDevice_ == AudioDevice::generation()) AudioDevice::DeleteBuffer(buffer_);
}

// Returning the cached buffer lets all sources playing this clip share one upload.
unsigned AudioClip::DeviceBuffer() const {
    if (stream_ || !AudioDevice::isOpen() || frames_ == 0) return 0;
    if (buffer_ && bufferDevice_ == AudioDevice::generation()) return buffer_;
    buffer_ = AudioDevice::NewBuffer();
    bufferDevice_ = AudioDevice::generation();
    if (buffer_) AudioDevice::FillBuffer(buffer_, samples_, channels_, frequency_);
    return buffer_;
}

} // namespace engine
