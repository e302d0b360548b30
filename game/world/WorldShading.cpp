#include "game/world/World.h"

// Chunks darken the faces of cells under an overhang. They ask for many cells per rebuild and keep
// their own per-column table for that (game/meshing/ColumnShade.h); this is the single question.
bool World::BlockIsShadedAt(int32_t x, int32_t y, int32_t z) const {
    const int32_t W = worldBlockWidth(), H = worldBlockHeight();
    if (x < 0 || y < 0 || z < 0 || x >= W || z >= W) return false;
    for (int32_t above = y + 1; above < H; ++above)
        if (GetBlock(x, above, z) != 0) return true;
    return false;
}
