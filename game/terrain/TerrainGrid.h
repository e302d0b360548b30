#pragma once
#include <cstddef>
#include <cstdint>

#include "game/blocks/Blocks.h"

namespace game {

// A non-owning view of the world's block grid as the generation stages see it: extents
// [width, height, width] indexed [x, y, z], z varying fastest, one byte per cell.
struct TerrainGrid {
    uint8_t* cells = nullptr;
    int32_t width = 0;  // cells along x and along z
    int32_t height = 0; // cells along y

    bool Valid() const { return cells != nullptr && width > 0 && height > 0; }

    size_t CellCount() const {
        return Valid() ? static_cast<size_t>(width) * static_cast<size_t>(height) *
                             static_cast<size_t>(width)
                       : 0;
    }

    bool Contains(int32_t x, int32_t y, int32_t z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < width && y < height && z < width;
    }

    // Only for coordinates that Contains() accepts.
    size_t Index(int32_t x, int32_t y, int32_t z) const {
        return (static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)) *
                   static_cast<size_t>(width) +
               static_cast<size_t>(z);
    }

    uint8_t* Row(int32_t x, int32_t y) const { return cells + Index(x, y, 0); }

    // Outside the box the world reads as solid ground beyond the sides and below the floor, and as
    // air above the top; trees and grass rely on both.
    uint8_t GetBlock(int32_t x, int32_t y, int32_t z) const {
        if (x < 0 || y < 0 || z < 0) return blocks::kBeyondSides;
        if (x >= width || z >= width) return blocks::kBeyondSides;
        if (y >= height) return blocks::kAboveTop;
        if (cells == nullptr) return blocks::kAir;
        return cells[Index(x, y, z)];
    }

    void TrySetBlock(int32_t x, int32_t y, int32_t z, uint8_t block) const {
        if (cells != nullptr && Contains(x, y, z)) cells[Index(x, y, z)] = block;
    }

    // FNV-1a over the extents and every cell in index order: two grids with the same hash hold
    // the same world, so a change to the stages can be checked against the worlds made before.
    uint64_t Hash() const {
        uint64_t h = 0xcbf29ce484222325ull;
        const auto mix = [&h](uint8_t b) { h = (h ^ b) * 0x100000001b3ull; };
        for (int32_t e : {width, height})
            for (int i = 0; i < 4; ++i)
                mix(static_cast<uint8_t>(static_cast<uint32_t>(e) >> (8 * i)));
        for (size_t i = 0, n = CellCount(); i < n; ++i) mix(cells[i]);
        return h;
    }
};

} // namespace game
