#pragma once
#include <array>
#include <cstdint>

#include "game/blocks/Blocks.h"
#include "game/blocks/GraphicsMode.h"

namespace game {

// How a block identifier is drawn and whether the faces behind it show, in the graphics modes'
// terms; the facts themselves are the block catalogue's.
namespace block_shape {

inline constexpr bool IsCrossedQuad(uint8_t block) {
    return blocks::IsPlant(block);
}
// Air counts as a cube here; callers skip it before asking.
inline constexpr bool IsCube(uint8_t block) {
    return !blocks::IsPlant(block);
}

// Faces next to a see-through cell are built. Leaves let the faces behind them show except in the
// fast mode, where they are treated as solid to keep the mesh small.
inline constexpr bool IsSeeThrough(uint8_t block, GraphicsMode mode) {
    return blocks::IsSeeThrough(block, mode == GraphicsMode::Fast);
}

// The rule above for every identifier, for loops that test many cells.
using SeeThroughTable = std::array<uint8_t, 256>;
const SeeThroughTable& SeeThroughTableFor(GraphicsMode mode);

} // namespace block_shape
} // namespace game
