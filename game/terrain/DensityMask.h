#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/terrain/TerrainGrid.h"

namespace game {

// One bit per cell: set where terrain shaping found the cell's density above 0.4. The ore pass
// reads it so that it never has to recompute the shaping noise.
//
// Each (x, y) row starts on a fresh 64-bit word, so threads that split the grid by x (or by row)
// never write the same word. For a 256 x 128 x 256 world that is 1 MiB.
class DensityMask {
  public:
    DensityMask() = default;
    DensityMask(int32_t width, int32_t height) { Reset(width, height); }

    // Sizes the mask for a grid of these extents and clears every bit. Invalid extents or too
    // little memory are logged and leave the mask empty (Fits() is then false for every grid).
    void Reset(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t WordsPerRow() const { return wordsPerRow_; }
    bool Fits(const TerrainGrid& grid) const {
        return grid.width == width_ && grid.height == height_ && !words_.empty();
    }
    size_t MemoryBytes() const { return words_.size() * sizeof(uint64_t); }

    uint64_t* Row(int32_t x, int32_t y) { return words_.data() + RowOffset(x, y); }
    const uint64_t* Row(int32_t x, int32_t y) const { return words_.data() + RowOffset(x, y); }

    // False outside the grid.
    bool Test(int32_t x, int32_t y, int32_t z) const {
        if (x < 0 || y < 0 || z < 0 || x >= width_ || y >= height_ || z >= width_) return false;
        return (Row(x, y)[z >> 6] >> (z & 63)) & 1u;
    }

    size_t CountSet() const;

  private:
    size_t RowOffset(int32_t x, int32_t y) const {
        return (static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)) *
               static_cast<size_t>(wordsPerRow_);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t wordsPerRow_ = 0;
    std::vector<uint64_t> words_;
};

} // namespace game
