#pragma once
#include "engine/core/Component.h"

namespace engine {

enum class ScreenEffectKind { Bloom, MotionBlur, AmbientOcclusion };

// A full-screen effect on the camera's image, switched with the component's enabled flag.
class ScreenEffect : public Component {
  public:
    explicit ScreenEffect(ScreenEffectKind k = ScreenEffectKind::Bloom) : kind(k) {}
    ScreenEffectKind kind;
    float intensity = 1.0f;
    const char* TypeName() const override { return "ScreenEffect"; }
};

} // namespace engine
