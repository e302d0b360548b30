#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/blocks/BlockGrid.h"
#include "game/blocks/Blocks.h"

using BlockId = uint8_t;

// The world's cells as everything that reads them sees them: the answers outside the box, the
// column tops kept beside the cells and the shade question. Knows nothing of chunks, scenes or
// files, so meshing and terrain can read it without the rest of the world. The grid itself is
// owned elsewhere (the world's `world` field); this holds a view of it.
class CellGrid {
  public:
    // Rounded to the nearest integer, ties to even, as every position-to-cell step of the world.
    // Held to +-kFarCell, far outside any world yet small enough that cell and chunk arithmetic
    // around it stays exact; not a number counts as the origin.
    static constexpr int32_t kFarCell = 1 << 20;
    static int32_t RoundToCell(float v) {
        if (std::isnan(v)) return 0;
        const float r = std::nearbyint(std::clamp(v, -float(kFarCell), float(kFarCell)));
        return static_cast<int32_t>(r);
    }

    // The size in cells of the world the grid stands for, which answers for it while there are no
    // cells yet (and against which a grid of another size is told apart).
    void SetWorldExtents(int32_t blockWidth, int32_t blockHeight) {
        worldWidth_ = blockWidth;
        worldHeight_ = blockHeight;
    }
    int32_t worldBlockWidth() const { return worldWidth_; }
    int32_t worldBlockHeight() const { return worldHeight_; }

    // Re-reads the cell pointer and extents of `grid` (null: no cells) and its column tops.
    void Attach(BlockGrid* grid);
    // The grid viewed, or null.
    const BlockGrid* grid() const { return grid_; }

    // Outside the box: solid ground beyond the four sides and below the floor, air above the top.
    BlockId GetBlock(int32_t x, int32_t y, int32_t z) const {
        using namespace game::blocks;
        if ((x | y | z) < 0) return kBeyondSides;
        if (!cells_) [[unlikely]]
            return (x >= worldWidth_ || z >= worldWidth_) ? kBeyondSides : kAir;
        if (x >= blockWidth_ || z >= blockWidth_) return kBeyondSides;
        if (y >= blockHeight_) return kAboveTop;
        return cells_[(static_cast<size_t>(x) * static_cast<size_t>(blockHeight_) +
                       static_cast<size_t>(y)) *
                          static_cast<size_t>(blockWidth_) +
                      static_cast<size_t>(z)];
    }
    // Writes one cell inside the grid and keeps its column top; false (nothing written) outside.
    bool SetBlock(int32_t x, int32_t y, int32_t z, BlockId block);

    // True when a filled cell stands anywhere above (x, y, z) inside the world; never for cells
    // outside the world's columns or below its floor. The cell itself does not count.
    bool BlockIsShadedAt(int32_t x, int32_t y, int32_t z) const;
    // The highest non-air cell of column (x, z), -1 for an empty column or one outside the grid.
    int32_t ColumnTop(int32_t x, int32_t z) const {
        if (x < 0 || z < 0 || x >= blockWidth_ || z >= blockWidth_ || columnTops_.empty())
            return -1;
        return columnTops_[static_cast<size_t>(x) * static_cast<size_t>(blockWidth_) +
                           static_cast<size_t>(z)];
    }
    bool HasColumnTops() const { return !columnTops_.empty(); }
    // Works the column tops out again after the cells were written directly.
    void Rewritten();

    // The cells in their memory order, with the extents they were attached with (null without a
    // grid): for the scans that read whole rows.
    const uint8_t* cells() const { return cells_; }
    int32_t cellWidth() const { return blockWidth_; }
    int32_t cellHeight() const { return blockHeight_; }

  private:
    BlockGrid* grid_ = nullptr;
    const uint8_t* cells_ = nullptr;
    uint8_t* mutableCells_ = nullptr;
    int32_t blockWidth_ = 0;
    int32_t blockHeight_ = 0;
    int32_t worldWidth_ = 0;
    int32_t worldHeight_ = 0;
    std::vector<int32_t> columnTops_; // [x * width + z], for a grid with all its cells
};
