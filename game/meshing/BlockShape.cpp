/*
 * Evaluates the see-through rule at compile time into two constant tables; one serves every mode
 * except Fast, because the rule only asks whether the mode is Fast.
 */
#include "game/meshing/BlockShape.h"

namespace game::block_shape {
namespace {

constexpr SeeThroughTable Build(GraphicsMode mode) {
    SeeThroughTable t{};
    for (int b = 0; b < 256; ++b) t[b] = IsSeeThrough(static_cast<uint8_t>(b), mode) ? 1 : 0;
    return t;
}

constexpr SeeThroughTable kFast = Build(GraphicsMode::Fast);
constexpr SeeThroughTable kOther = Build(GraphicsMode::Fancy);

} // namespace

const SeeThroughTable& SeeThroughTableFor(GraphicsMode mode) {
    return mode == GraphicsMode::Fast ? kFast : kOther;
}

} // namespace game::block_shape
