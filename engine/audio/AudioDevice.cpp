/*
 * Owns the OpenAL device and context and hands out buffers and sources as plain numbers, with 0
 * meaning none. All state sits in one function-local object shared by the static methods. Calls
 * made while no device is open do nothing or return 0, so callers need no check of their own.
 * Handles do not carry their generation; whoever keeps one must store the generation beside it and
 * compare before using or deleting it.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    uint64_t generation = 1;
    bool floatSamples = false;
    bool warnedSources = false;
    bool warnedBuffers = false;
    std::string name;
};

// Built on first use, so it is ready even when called from another file's static initialiser.
DeviceState& State() {
    static DeviceState s;
    return s;
}

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

} // namespace

bool AudioDevice::Open(bool headless) {
    DeviceState& s = State();
    // Opening again keeps the current device, and the headless argument then has no effect.
    if (s.device) return true;
    // The library reads its configuration once, on the first call, so this must come first.
    if (headless && !EnvSet("ALSOFT_DRIVERS") && !EnvSet("ALSOFT_CONF"))
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    s.device = alcOpenDevice(nullptr);
    if (!s.device) {
        Log::Warning("No sound device could be opened; the game runs without sound");
        return false;
    }
    s.context = alcCreateContext(s.device, nullptr);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        Log::Warning("The sound device \"{}\" refused a mixing context; the game runs without "
                     "sound",
                     alcGetString(s.device, ALC_DEVICE_SPECIFIER));
        // The context belongs to the device, so it goes first; clearing both pointers makes isOpen
        // report false and lets a later Open try again.
        if (s.context) alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        s.context = nullptr;
        s.device = nullptr;
        return false;
    }
    // Extension queries need a current context, so this cannot move above alcMakeContextCurrent.
    s.floatSamples = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // Each newly opened device may log its own shortage once.
    s.warnedSources = s.warnedBuffers = false;
    const ALCchar* n = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
    s.name = n ? n : "";
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGetError();
    Log::Info("Sound output: {}", s.name);
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (!s.device) return;
    // Sources and buffers still held are freed with the context; their owners see the new
    // generation and leave them alone.
    ++s.generation;
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.name.clear();
}

bool AudioDevice::isOpen() {
    return State().device != nullptr;
}

uint64_t AudioDevice::generation() {
    return State().generation;
}

std::string AudioDevice::deviceName() {
    return State().name;
}

unsigned AudioDevice::NewBuffer() {
    DeviceState& s = State();
    if (!s.device) return 0;
    // OpenAL keeps an error until it is read, so an old one is cleared here; otherwise the check
    // below would blame this call for it.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) {
        if (!s.warnedBuffers) Log::Warning("The sound device has no room for another clip");
        s.warnedBuffers = true;
        return 0;
    }
    return b;
}

void AudioDevice::DeleteBuffer(unsigned buffer) {
    if (!State().device || !buffer) return;
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
    alGetError();
}

void AudioDevice::FillBuffer(unsigned buffer, std::span<const float> samples, int channels,
                             int frequency) {
    DeviceState& s = State();
    if (!s.device || !buffer) return;
    const bool stereo = channels == 2;
    if (s.floatSamples) {
        // AL_EXT_FLOAT32's formats are not in al.h.
        const ALenum format = stereo ? 0x10011 : 0x10010;
        alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     frequency);
    } else {
        std::vector<int16_t> pcm(samples.size());
        std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
            // Clamping first keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, and
            // 0.5 becomes 16384 after rounding.
            return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        });
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), frequency);
    }
    alGetError();
}

unsigned AudioDevice::NewSource() {
    DeviceState& s = State();
    if (!s.device) return 0;
    alGetError();
    ALuint src = 0;
    alGenSources(1, &src);
    if (alGetError() != AL_NO_ERROR) {
        if (!s.warnedSources)
            Log::Warning("The sound device mixes no more voices; further sounds stay silent");
        s.warnedSources = true;
        return 0;
    }
    return src;
}

void AudioDevice::DeleteSource(unsigned source) {
    if (!State().device || !source) return;
    ALuint src = source;
    // Stopping and detaching first empties the source's queue as well, which leaves its buffers
    // free to be deleted afterwards.
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, 0);
    alDeleteSources(1, &src);
    alGetError();
}

} // namespace engine
