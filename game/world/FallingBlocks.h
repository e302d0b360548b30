#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "game/blocks/Blocks.h"

class World;
using BlockId = uint8_t;

// Sand and gravel fall when an edit leaves them without support (the catalogue's `falls`).
namespace falling_blocks {

using game::blocks::kGravel;
using game::blocks::kSand;

inline bool Falls(BlockId b) {
    return game::blocks::Falls(b);
}
// What a falling block can rest on: any cube. Air and the crossed-quad plants hold nothing up.
inline bool Supports(BlockId b) {
    return game::blocks::IsSolid(b);
}

// Where a falling block's object stands for cell (x, y, z): the middle of the cell in x and y,
// and in z the cell's upper face, since PhysicsBlock rounds every coordinate down while the cell
// reaches from z - 1 to z. Standing on that face, the object's ray still runs along the column
// it falls in and rounding down gives the cell back. The object's box and cube sit half a cell
// back (kBodyOffset) so that they fill the cell.
inline glm::vec3 ObjectPositionOf(int32_t x, int32_t y, int32_t z) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(z)};
}
inline constexpr glm::vec3 kBodyOffset{0.0f, 0.0f, -0.5f};

// The cell (x, y, z) was just written with a block that holds nothing up: every sand or gravel
// block stacked directly above it leaves the grid and becomes a falling object (when the world
// has the template for it), and the chunks that showed them are rebuilt.
void DropUnsupportedAbove(World& world, int32_t x, int32_t y, int32_t z);

// Rebuilds the chunk that shows cell (x, y, z) and those beside it that share its faces.
void RefreshChunksShowing(World& world, int32_t x, int32_t y, int32_t z);

} // namespace falling_blocks
