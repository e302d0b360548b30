#pragma once
#include <cstdint>

#include <glm/glm.hpp>

class World;
using BlockId = uint8_t;

// Sand and gravel fall when an edit leaves them without support. The ids are the atlas's sand
// and gravel tiles (game/assets/AtlasGrid): 6 is sand, 7 gravel.
namespace falling_blocks {

inline constexpr BlockId kSand = 6;
inline constexpr BlockId kGravel = 7;

inline bool Falls(BlockId b) {
    return b == kSand || b == kGravel;
}
// What a falling block can rest on: any cube. Air and the crossed-quad plants (29 and up) hold
// nothing up.
inline bool Supports(BlockId b) {
    return b != 0 && b < 29;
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
