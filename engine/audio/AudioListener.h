#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the camera: spatial sources are heard from its place and
// facing. `volume` scales everything the game plays.
class AudioListener : public Component {
  public:
    static float& volume;

    void LateUpdate() override;
    const char* TypeName() const override { return "AudioListener"; }
};

} // namespace engine
