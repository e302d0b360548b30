#pragma once
#include <array>
#include <cstdint>

#include "game/blocks/GraphicsMode.h"

class CellCube;

namespace game {

// A chunk's six sides, in the order -x, +x, -y, +y, -z, +z of its cell indices: side 2a is the
// low end of axis a, side 2a + 1 the high end.
inline constexpr int kChunkSides = 6;
constexpr int OppositeSide(int s) {
    return s ^ 1;
}

// Which sides of a chunk a line of sight can pass between: bit b of from[a] is set when one
// connected run of see-through cells (face to face) touches both side a and side b. Lines that
// cross a chunk go from cell to see-through cell, so two sides without a link wall each other off.
struct SideLinks {
    std::array<uint8_t, kChunkSides> from{};

    bool Links(int a, int b) const { return (from[a] >> b & 1) != 0; }
    // Every side linked to every other: a chunk that is all see-through, or one not built yet.
    static SideLinks Open() {
        SideLinks l;
        l.from.fill(0x3F);
        return l;
    }
    bool operator==(const SideLinks&) const = default;
};

// The links of a chunk's cells, with what is see-through in `mode`.
SideLinks SideLinksOf(const CellCube& cells, GraphicsMode mode);

} // namespace game
