#include "game/creatures/ItemTileLayout.h"

#include <algorithm>

using namespace engine;

glm::vec2 ItemTileLayout::CellPosition(size_t i) const {
    const SceneObject* f = frames.Get();
    const size_t n = f ? f->transform().childCount() : 0;
    if (i < n) return glm::vec2(f->transform().GetChild(i)->localPosition);
    // Below the frames, in the column of a frame of the first row, as many rows down as the
    // tile's place in the order says.
    const size_t cols = static_cast<size_t>(std::max(columns, 1));
    glm::vec2 top{static_cast<float>(i % cols) * spacing.x, 0.0f};
    if (n >= cols) top = glm::vec2(f->transform().GetChild(i % cols)->localPosition);
    return top - glm::vec2(0.0f, static_cast<float>(i / cols) * spacing.y);
}

void ItemTileLayout::LateUpdate() {
    size_t i = 0;
    for (Transform* child : transform().children()) {
        if (!child->sceneObject().activeSelf()) continue;
        const glm::vec2 p = CellPosition(i++);
        child->localPosition.x = p.x;
        child->localPosition.y = p.y;
    }
}
