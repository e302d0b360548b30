#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Something the user interface draws in its object's RectTransform (in its parent's rectangle
// when the object has none). `raycastTarget` graphics catch pointers: a press on one goes to the
// pointer handlers and buttons of its object, or of the nearest object above it that has some.
class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // Where it is drawn, in pixels, and the pixels per canvas unit of its canvas; worked out
    // from the canvas down each time they are asked.
    UiRect screenRect() const;
    float canvasScale() const;

    // Adds this frame's quads for the graphic placed in `rect` (pixels) at `scale` pixels per
    // canvas unit. The user interface lays out a whole canvas at once and hands each its place.
    virtual void Build(UiDrawList& out, const UiRect& rect, float scale) const = 0;
};

} // namespace engine
