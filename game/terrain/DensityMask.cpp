#include "game/terrain/DensityMask.h"

#include <bit>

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
    width_ = width;
    height_ = height;
    wordsPerRow_ = (width + 63) / 64;
    words_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) *
                      static_cast<size_t>(wordsPerRow_),
                  0);
}

size_t DensityMask::CountSet() const {
    size_t n = 0;
    for (uint64_t w : words_) n += static_cast<size_t>(std::popcount(w));
    return n;
}

} // namespace game
