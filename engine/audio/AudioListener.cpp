/*
 * Copies the object's position, facing and the global volume to the OpenAL listener on each late
 * update while a device is open.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineState.h"
#include "engine/core/SceneObject.h"

namespace engine {

float& AudioListener::volume = EngineState::audioListener.volume;

void AudioListener::LateUpdate() {
    AudioDevice::CheckConnected();
    if (!AudioDevice::isOpen()) return;
    const Transform& t = sceneObject().transform();
    // The scene is left-handed (z forward), OpenAL right-handed.
    const glm::vec3 p = t.position();
    const glm::vec3 f = t.forward();
    const glm::vec3 u = t.up();
    // OpenAL expects the forward vector first, then up.
    const float orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    // OpenAL rejects a negative gain, so it becomes silence.
    alListenerf(AL_GAIN, std::max(0.0f, volume));
}

} // namespace engine
