/*
 * Turns placed buttons into rectangles given as fractions of the screen, and finds buttons by
 * name.
 */
#include "engine/input/OnScreenLayout.h"

namespace engine {

void OnScreenLayout::Arrange(glm::vec2 screen, float unitPixels) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || !(unitPixels > 0.0f)) return;
    for (ScreenButton& b : buttons) {
        if (!b.place) continue;
        // Anchor 1 on 1000 pixels with offset -100 and 2 pixels a unit: 1000 - 200 = 800, so 0.8
        // of the width.
        const glm::vec2 corner = b.place->anchor * screen + b.place->offset * unitPixels;
        const glm::vec2 size = b.place->size * unitPixels;
        b.rect = {corner.x / screen.x, corner.y / screen.y, size.x / screen.x, size.y / screen.y};
    }
}

ScreenButton* OnScreenLayout::Find(const std::string& buttonName) {
    for (auto& b : buttons)
        if (b.name == buttonName) return &b;
    return nullptr;
}

} // namespace engine
