#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Lays the collected-items tiles (the active children of its object) into the panel's empty
// cell frames, in the order the tiles were made; tiles beyond the last frame go on in rows of
// `columns` below it, `spacing` apart.
class ItemTileLayout : public engine::Behaviour {
  public:
    // The frames, one child each, in reading order.
    engine::Ref<engine::SceneObject> frames;
    int columns = 5;
    glm::vec2 spacing{100.0f, 100.0f};

    // Where the i-th tile goes, in the layout object's own space.
    glm::vec2 CellPosition(size_t i) const;

    void LateUpdate() override;
    const char* TypeName() const override { return "ItemTileLayout"; }
};
