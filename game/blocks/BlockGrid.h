#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The world's cells, one block id each, x across, y up, z varying fastest in memory: the same
// order the save file keeps them in, so saving and loading copy the cells as one block.
struct BlockGrid {
    int32_t width = 0, height = 0, depth = 0;
    std::vector<uint8_t> cells;

    BlockGrid() = default;
    // Zero-filled (air). Negative extents are taken as 0.
    BlockGrid(int32_t w, int32_t h, int32_t d)
        : width(std::max(w, 0)), height(std::max(h, 0)), depth(std::max(d, 0)),
          cells(static_cast<size_t>(width) * static_cast<size_t>(height) *
                    static_cast<size_t>(depth),
                0) {}

    size_t Index(int32_t x, int32_t y, int32_t z) const {
        return (static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)) *
                   static_cast<size_t>(depth) +
               static_cast<size_t>(z);
    }
};
