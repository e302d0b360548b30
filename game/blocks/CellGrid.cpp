#include "game/blocks/CellGrid.h"

#include <cstring>

#include "game/blocks/Blocks.h"

using game::blocks::kAir;

namespace {

bool RowIsAir(const uint8_t* row, size_t n) {
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, row + i, 8);
        any |= w;
    }
    for (; i < n; ++i) any |= row[i];
    return any == 0;
}

} // namespace

void CellGrid::Attach(BlockGrid* grid) {
    grid_ = grid;
    if (grid && !grid->cells.empty()) {
        mutableCells_ = grid->cells.data();
        cells_ = mutableCells_;
        blockWidth_ = grid->width;
        blockHeight_ = grid->height;
    } else {
        mutableCells_ = nullptr;
        cells_ = nullptr;
        blockWidth_ = blockHeight_ = 0;
    }
    Rewritten();
}

bool CellGrid::SetBlock(int32_t x, int32_t y, int32_t z, BlockId block) {
    if (!mutableCells_ || x < 0 || y < 0 || z < 0 || x >= blockWidth_ || y >= blockHeight_ ||
        z >= blockWidth_)
        return false;
    mutableCells_[(static_cast<size_t>(x) * static_cast<size_t>(blockHeight_) +
                   static_cast<size_t>(y)) *
                      static_cast<size_t>(blockWidth_) +
                  static_cast<size_t>(z)] = block;
    if (columnTops_.empty()) return true;
    int32_t& top = columnTops_[static_cast<size_t>(x) * static_cast<size_t>(blockWidth_) +
                               static_cast<size_t>(z)];
    if (block != kAir) {
        if (y > top) top = y;
    } else if (y == top) {
        int32_t below = y - 1;
        while (below >= 0 && GetBlock(x, below, z) == kAir) --below;
        top = below;
    }
    return true;
}

// Chunks darken the faces of cells under an overhang. They ask for many cells per rebuild and read
// the column tops below for that (game/meshing/ColumnShade.h); this is the single question.
bool CellGrid::BlockIsShadedAt(int32_t x, int32_t y, int32_t z) const {
    const int32_t W = worldWidth_, H = worldHeight_;
    if (x < 0 || y < 0 || z < 0 || x >= W || z >= W) return false;
    for (int32_t above = y + 1; above < H; ++above)
        if (GetBlock(x, above, z) != kAir) return true;
    return false;
}

void CellGrid::Rewritten() {
    columnTops_.clear();
    // Only a grid whose cells fill its extents can be walked directly.
    if (!cells_ || !grid_ || grid_->depth != blockWidth_ ||
        grid_->cells.size() != static_cast<size_t>(blockWidth_) *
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
            if (RowIsAir(row, W)) continue; // most rows above the ground, and a fresh grid
            for (size_t z = 0; z < W; ++z)
                if (open[z] && row[z] != kAir) {
                    open[z] = 0;
                    tops[z] = static_cast<int32_t>(y);
                    --remaining;
                }
        }
    }
}
