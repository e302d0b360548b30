#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine {

// One textured, tinted rectangle of the user interface in screen pixels. Without a texture it is
// a plain rectangle of its colour.
struct UiQuad {
    std::shared_ptr<Texture> texture;
    UiRect rect;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; // u, v of the lower-left corner, width, height
    glm::vec4 color{1.0f};
};

// What the user interface draws this frame, back to front.
class UiDrawList {
  public:
    std::vector<UiQuad> quads;

    void Add(const UiQuad& q) {
        if (q.rect.size.x > 0.0f && q.rect.size.y > 0.0f && q.color.w > 0.0f) quads.push_back(q);
    }
    void AddRect(const UiRect& r, glm::vec4 color) { Add(UiQuad{nullptr, r, {0, 0, 1, 1}, color}); }
    // A ring of four bars `thickness` pixels wide just inside `r`.
    void AddFrame(const UiRect& r, float thickness, glm::vec4 color);
    void Clear() { quads.clear(); }
};

} // namespace engine
