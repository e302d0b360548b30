#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label of the user interface, in its rectangle. `fontSize` is in canvas units; the
// glyphs are rasterised at that size times the canvas's scale, so the text is sharp at any
// scale. Lines break at '\n' only; text wider than the rectangle runs over its sides.
// Texts do not catch pointers unless `raycastTarget` is set.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // nullptr: the default font.
    std::shared_ptr<Font> font;

    // The pixel size the glyphs are drawn at, on a canvas of that scale.
    int pixelSize() const { return PixelSizeAt(canvasScale()); }
    int PixelSizeAt(float scale) const;
    // The size of the laid-out text in pixels (0 x 0 without a font).
    glm::vec2 PreferredSize() const;

    void Build(UiDrawList& out, const UiRect& rect, float scale) const override;
    const char* TypeName() const override { return "Text"; }

  private:
    Font* ResolvedFont() const;
};

} // namespace engine
