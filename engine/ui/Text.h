#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A text label of the user interface.
class Text : public Component {
  public:
    std::string text;
    glm::vec4 color{1.0f};
    int fontSize = 14;
    const char* TypeName() const override { return "Text"; }
};

} // namespace engine
