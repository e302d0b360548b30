/*
 * Turns the screen's short side into pixels per interface unit, capped where the point density is
 * known.
 */
#include "engine/input/ScreenUnits.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

float UiUnitPixels(glm::vec2 screen, float pixelsPerPoint, float dividend) {
    const float unit = std::min(screen.x, screen.y) / dividend;
    // The negated test also sends a NaN density here.
    if (!(pixelsPerPoint > 0.0f)) return unit;
    return std::min(unit, kMaxUnitPoints * pixelsPerPoint);
}

float UiUnitPixels(float dividend) {
    return UiUnitPixels(Input::screenSize(), Input::pixelsPerPoint(), dividend);
}

} // namespace engine
