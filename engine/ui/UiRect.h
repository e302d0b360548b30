#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle in screen pixels, y up from the bottom edge (as touches and the mouse
// report positions).
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

} // namespace engine
