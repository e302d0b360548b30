#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

// A directional light (the sun): it shines along its object's forward axis.
class Light : public Component {
  public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 0.8f;
    const char* TypeName() const override { return "Light"; }
};

} // namespace engine
