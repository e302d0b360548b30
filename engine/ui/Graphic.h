#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Something the user interface draws in its object's RectTransform (the whole screen when the
// object has none). `raycastTarget` graphics catch pointers: a press on one goes to the
// pointer handlers and buttons of its object, or of the nearest object above it that has some.
class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    UiRect screenRect() const;
    float canvasScale() const;

    // Adds this frame's quads for the graphic.
    virtual void Build(UiDrawList& out) const = 0;
};

} // namespace engine
