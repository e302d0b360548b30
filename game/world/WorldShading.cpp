#include "game/world/World.h"

#include <algorithm>

// Chunks darken the faces of cells under an overhang. They ask for many cells per rebuild and read
// the column tops below for that (game/meshing/ColumnShade.h); this is the single question.
bool World::BlockIsShadedAt(int32_t x, int32_t y, int32_t z) const {
    const int32_t W = worldBlockWidth(), H = worldBlockHeight();
    if (x < 0 || y < 0 || z < 0 || x >= W || z >= W) return false;
    for (int32_t above = y + 1; above < H; ++above)
        if (GetBlock(x, above, z) != 0) return true;
    return false;
}

void World::GridRewritten() {
    columnTops_.clear();
    // Only a grid whose cells fill its extents can be walked directly.
    if (!cells_ || !world || world->depth != blockWidth_ ||
        world->cells.size() != static_cast<size_t>(blockWidth_) *
                                   static_cast<size_t>(blockHeight_) *
                                   static_cast<size_t>(blockWidth_))
        return;
    const size_t W = static_cast<size_t>(blockWidth_), H = static_cast<size_t>(blockHeight_);
    columnTops_.assign(W * W, -1);
    // Row by row from the top down: each row of z is contiguous, and a column is done at its first
    // filled cell.
    std::vector<uint8_t> open(W);
    for (size_t x = 0; x < W; ++x) {
        std::fill(open.begin(), open.end(), uint8_t{1});
        size_t remaining = W;
        int32_t* tops = &columnTops_[x * W];
        for (size_t y = H; y-- > 0 && remaining > 0;) {
            const uint8_t* row = cells_ + (x * H + y) * W;
            for (size_t z = 0; z < W; ++z)
                if (open[z] && row[z] != 0) {
                    open[z] = 0;
                    tops[z] = static_cast<int32_t>(y);
                    --remaining;
                }
        }
    }
}
