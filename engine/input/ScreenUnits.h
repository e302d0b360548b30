#pragma once
#include <glm/glm.hpp>

namespace engine {

// The interface is laid out in units, `dividend` of them along the screen's short side. On a
// large touch screen (a tablet) a unit grows no bigger than kMaxUnitPoints of the platform's
// points (CSS pixels in the browser), so the controls stay a thumb's size instead of growing with
// the glass, and the wider screen holds them apart. Where the platform knows no points (a
// desktop window) the short side alone decides.
inline constexpr float kMaxUnitPoints = 0.45f;

// Pixels per unit on a screen of `screen` pixels with `pixelsPerPoint` pixels to a point
// (0: not known).
float UiUnitPixels(glm::vec2 screen, float pixelsPerPoint, float dividend = 1000.0f);
// The same for the screen as Input knows it.
float UiUnitPixels(float dividend = 1000.0f);

} // namespace engine
