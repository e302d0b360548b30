#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawList.h"

namespace engine {

class Font;
enum class TextAnchor;

// Lays out `text` at `pixelSize` inside `rect` and adds a quad per visible glyph. Returns the
// size of the laid-out block in pixels.
glm::vec2 AddTextQuads(UiDrawList& out, Font& font, const std::string& text, int pixelSize,
                       const UiRect& rect, TextAnchor alignment, glm::vec4 color);
// The size the text would take, without drawing it.
glm::vec2 MeasureText(Font& font, const std::string& text, int pixelSize);

} // namespace engine
