#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class SceneObject;

// Places a user-interface element in its parent's rectangle (the parent element's, or the whole
// screen for an element right below a canvas), so it follows every resize. Anchors are
// fractions of the parent: with anchorMin = anchorMax the element keeps `size`; with them apart
// the element stretches between them and `size` is added to that span. The pivot (fractions of
// the element) is the point that sits at the anchors' point plus the offset. The offset is the
// object's local position (x, y), in canvas units, so code moving an element by its local
// position moves it on screen; the local scale (x, y) scales it about the pivot.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};

    glm::vec2 offset() const;
    void SetOffset(glm::vec2 offset);
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchored at one point of the parent (0..1 each way), with the pivot at the same point.
    void Place(glm::vec2 anchorAndPivot, glm::vec2 offset, glm::vec2 size);
    // Fills the parent, less `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);

    // The rectangle on screen in pixels, worked out from the canvas down each time it is asked.
    UiRect screenRect() const;
    // The rectangle inside a parent rectangle (pixels) at `scale` pixels per canvas unit.
    UiRect RectIn(const UiRect& parent, float scale) const;
    // Canvas units to screen pixels for this element (the canvas's scale factor).
    float canvasScale() const;

    const char* TypeName() const override { return "RectTransform"; }
};

// Where an object of a canvas lies on screen, in pixels: its RectTransform's rectangle inside its
// parent's, or its parent's rectangle when it has none; the whole screen for the canvas itself.
UiRect LaidOutRect(const SceneObject& o);

} // namespace engine
