/*
 * Plays one main clip and any number of overlapping one-shots, each as a voice with its own OpenAL
 * source. In-memory clips attach the clip's shared buffer; a streamed main clip is rendered block
 * by block into a queue that Update refills. A voice without a live source stays silent but is
 * still timed, so it ends about when the sound would have. Update must run regularly, since it
 * feeds the stream, applies changed settings and notices when sounds finish.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A streamed clip is kept this far ahead of the playhead: long enough to ride out a slow frame
// (a chunk build), short enough that the first block is made quickly.
constexpr int kStreamBuffers = 8;
// At 44100 Hz a block is 11025 frames, and eight full blocks hold two seconds of sound at pitch 1.
constexpr double kStreamBlockSeconds = 0.25;
// Made when the stream starts; the rest are added one a frame, so starting costs little.
constexpr int kStreamStartBuffers = 2;

ALint SourceState(unsigned source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

AudioSource::~AudioSource() {
    Release(main_);
    for (Voice& v : oneShots_) Release(v);
}

// Handle numbers can repeat on a later device, so a nonzero source counts only within the
// generation that made it.
bool AudioSource::Live(const Voice& v) const {
    return v.source && v.device == AudioDevice::generation() && AudioDevice::isOpen();
}

// The source goes before its stream buffers because OpenAL refuses to delete a buffer still queued
// on a source. Only the main voice owns stream buffers; those of an earlier generation are merely
// forgotten.
void AudioSource::Release(Voice& v) {
    if (Live(v)) AudioDevice::DeleteSource(v.source);
    if (&v == &main_) {
        if (v.device == AudioDevice::generation())
            for (unsigned b : streamBuffers_) AudioDevice::DeleteBuffer(b);
        streamBuffers_.clear();
    }
    v.source = 0;
}

void AudioSource::Configure(const Voice& v) const {
    if (!Live(v)) return;
    alSourcef(v.source, AL_GAIN, std::max(0.0f, volume * v.volumeScale));
    // OpenAL accepts only a pitch above zero.
    alSourcef(v.source, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
    if (spatial) {
        // The scene is left-handed (z forward), OpenAL right-handed.
        glm::vec3 p = sceneObject().transform().position();
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);
        alSourcef(v.source, AL_REFERENCE_DISTANCE, minDistance);
        alSourcef(v.source, AL_MAX_DISTANCE, maxDistance);
    } else {
        // Position zero relative to the listener puts the sound at the ears, so the listener's
        // movement never changes it.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    // Released while main_ still holds its clip, so the clip's buffer is detached before the clip
    // can be destroyed.
    Release(main_);
    main_ = {};
    playing_ = false;
    paused_ = false;
    silentTime_ = 0.0;
    ++playCount_;
    if (!clip) return;
    playing_ = true;
    // The voice keeps its own reference, so assigning another clip to this component takes effect
    // only at the next Play.
    main_.clip = clip;
    main_.source = AudioDevice::NewSource();
    main_.device = AudioDevice::generation();
    // Without a source playing_ stays true, and UpdateMain times the clip in silence.
    if (!main_.source) return;
    Configure(main_);
    if (clip->streamed()) {
        StartStream();
    } else {
        alSourcei(main_.source, AL_BUFFER, static_cast<ALint>(clip->DeviceBuffer()));
        alSourcei(main_.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    alSourcePlay(main_.source);
}

void AudioSource::StartStream() {
    streamNext_ = 0;
    streamDone_ = false;
    for (int i = 0; i < kStreamStartBuffers; ++i) AddStreamBuffer();
}

void AudioSource::AddStreamBuffer() {
    if (streamDone_ || streamBuffers_.size() >= kStreamBuffers) return;
    unsigned b = AudioDevice::NewBuffer();
    if (!b) return;
    // Recorded before it is filled, so Release frees it even if the stream turns out to have
    // nothing left to queue.
    streamBuffers_.push_back(b);
    QueueStreamBlock(b);
}

bool AudioSource::QueueStreamBlock(unsigned buffer) {
    const AudioClip& c = *main_.clip;
    // The end is noticed on the request after the last block: a looping clip goes back to frame 0,
    // any other marks the stream done.
    if (streamNext_ >= c.frames()) {
        if (!loop || c.frames() == 0) {
            streamDone_ = true;
            return false;
        }
        streamNext_ = 0;
    }
    const int64_t block = static_cast<int64_t>(kStreamBlockSeconds * c.frequency());
    // The last block is cut at the clip's end: 30000 frames at 44100 Hz give blocks of 11025,
    // 11025 and 7950.
    const int64_t n = std::min(block, c.frames() - streamNext_);
    scratch_.assign(static_cast<size_t>(n * c.channels()), 0.0f);
    c.stream()->Render(streamNext_, scratch_);
    streamNext_ += n;
    AudioDevice::FillBuffer(buffer, scratch_, c.channels(), c.frequency());
    ALuint b = buffer;
    alSourceQueueBuffers(main_.source, 1, &b);
    return true;
}

void AudioSource::FeedStream() {
    ALint processed = 0;
    alGetSourcei(main_.source, AL_BUFFERS_PROCESSED, &processed);
    // Played buffers are taken off the queue and refilled in place; once the stream is done they
    // stay off it until Release deletes them.
    for (ALint i = 0; i < processed; ++i) {
        ALuint b = 0;
        alSourceUnqueueBuffers(main_.source, 1, &b);
        if (!streamDone_) QueueStreamBlock(b);
    }
    // The queue grows only in frames that refilled nothing, which keeps the rendering work per
    // frame small.
    if (processed == 0) AddStreamBuffer();
    ALint queued = 0;
    alGetSourcei(main_.source, AL_BUFFERS_QUEUED, &queued);
    // Checked after refilling, so a stopped source with an empty queue means the clip has really
    // ended.
    if (SourceState(main_.source) == AL_STOPPED) {
        if (queued > 0)
            alSourcePlay(main_.source); // ran dry during a long frame: carry on
        else
            playing_ = false;
    }
}

void AudioSource::UpdateMain(float dt) {
    if (!playing_ || paused_ || !main_.clip) return;
    const double length = main_.clip->length();
    // Counted for audible voices too, so the position is already right if the device closes midway
    // and the voice goes on in silence.
    silentTime_ += static_cast<double>(dt) * std::max(0.01f, pitch);
    if (silentTime_ >= length) {
        if (loop && length > 0.0)
            silentTime_ = std::fmod(silentTime_, length);
        else if (!Live(main_))
            playing_ = false;
    }
    // Asked again because a voice without a live source has nothing to configure or feed.
    if (!Live(main_)) return;
    Configure(main_);
    if (main_.clip->streamed()) {
        FeedStream();
    } else {
        alSourcei(main_.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        if (SourceState(main_.source) == AL_STOPPED) playing_ = false;
    }
}

void AudioSource::Update() {
    const float dt = Time::unscaledDeltaTime;
    UpdateMain(dt);
    // Finished one-shots are released before erasure, since dropping the entry alone would leave
    // the source allocated on the device.
    std::erase_if(oneShots_, [&](Voice& v) {
        bool done;
        if (Live(v)) {
            Configure(v);
            done = SourceState(v.source) == AL_STOPPED;
        } else {
            v.silentLeft -= dt;
            done = v.silentLeft <= 0.0;
        }
        if (done) Release(v);
        return done;
    });
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot) return;
    lastOneShot_ = shot;
    Voice v;
    v.clip = shot;
    v.volumeScale = volumeScale;
    // Wall-clock time at the starting pitch, used only without a live source: a 3 second clip at
    // pitch 2 lasts 1.5 seconds.
    v.silentLeft = shot->length() / std::max(0.01f, pitch);
    // A streamed clip needs a source of its own to feed; a one-shot of one stays silent.
    if (!shot->streamed()) v.source = AudioDevice::NewSource();
    v.device = AudioDevice::generation();
    if (v.source) {
        Configure(v);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(shot->DeviceBuffer()));
        alSourcePlay(v.source);
    }
    oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    // Sources are released before their clips are let go, so no clip buffer is deleted while still
    // attached.
    Release(main_);
    main_.clip.reset();
    for (Voice& v : oneShots_) Release(v);
    oneShots_.clear();
    playing_ = paused_ = false;
    silentTime_ = 0.0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (Live(main_)) alSourcePause(main_.source);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (Live(main_)) alSourcePlay(main_.source);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    // A stream's source can stop briefly when its queue runs dry, so for streams playing_ is the
    // answer, not the source state.
    if (Live(main_) && !main_.clip->streamed()) return SourceState(main_.source) == AL_PLAYING;
    return true;
}

} // namespace engine
