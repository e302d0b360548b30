/*
 * Sizes, clears and counts the bit mask. Reset either stores all three extents alongside zeroed
 * words or leaves everything zero and empty, so a failed call also discards the earlier contents.
 */
#include "game/terrain/DensityMask.h"

#include <bit>
#include <new>

#include "engine/core/Log.h"

namespace game {

void DensityMask::Reset(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        engine::Log::Warning("DensityMask: invalid extents {} x {}; the mask is left empty", width,
                             height);
        width_ = height_ = wordsPerRow_ = 0;
        words_.clear();
        return;
    }
    // Rounds up to whole words, so 65 cells need 2; the 64-bit sum cannot overflow near the
    // largest width.
    const int32_t wordsPerRow = static_cast<int32_t>((static_cast<int64_t>(width) + 63) / 64);
    const size_t rows = static_cast<size_t>(width) * static_cast<size_t>(height);
    try {
        // Dividing the limit avoids overflowing the product below, and throwing reuses the
        // out-of-memory path.
        if (rows > words_.max_size() / static_cast<size_t>(wordsPerRow)) throw std::bad_alloc();
        words_.assign(rows * static_cast<size_t>(wordsPerRow), 0);
    } catch (const std::bad_alloc&) {
        engine::Log::Error("DensityMask: no memory for {} x {} x {} cells; the mask is left empty",
                           width, height, width);
        width_ = height_ = wordsPerRow_ = 0;
        words_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    wordsPerRow_ = wordsPerRow;
}

size_t DensityMask::CountSet() const {
    size_t n = 0;
    for (uint64_t w : words_) n += static_cast<size_t>(std::popcount(w));
    return n;
}

} // namespace game
