#include "game/meshing/ColumnShade.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "game/blocks/CellGrid.h"
#include "game/meshing/ByteRuns.h"

namespace game {
namespace {

constexpr int32_t kNothing = INT32_MIN;

} // namespace

bool ColumnShade::AskWorld(int x, int y, int z) const {
    return cells_->BlockIsShadedAt(x, y, z);
}

void ColumnShade::Measure(const CellGrid& world, glm::ivec3 min, int span) {
    cells_ = &world;
    min_ = min;
    span_ = std::max(span, 0);
    top_.assign(static_cast<size_t>(span_) * static_cast<size_t>(span_), kNothing);

    const BlockGrid* g = world.grid();
    const int W = world.worldBlockWidth(), H = world.worldBlockHeight();
    if (!g || g->cells.empty()) {
        // No grid yet: every cell reads as air, nothing is in shadow.
        fallback_ = false;
        return;
    }
    // The walk below reads the grid directly; a grid whose size is not the world's (never made by
    // the world itself) is asked cell by cell instead.
    fallback_ = g->width != W || g->depth != W || g->height != H;
    if (fallback_) return;

    // Shading asks for a filled cell strictly above, and never below the floor, so nothing under
    // max(min.y, 0) can change an answer.
    const int floor = std::max(min.y, 0);
    const int z0 = std::max(min.z, 0), z1 = std::min(min.z + span_, W); // columns inside the world
    if (z0 >= z1 || floor >= H) return;
    const int rowLen = z1 - z0;
    if (world.HasColumnTops()) {
        // The world keeps every column's highest filled cell; only those at or above the floor
        // of the table matter.
        for (int i = 0; i < span_; ++i) {
            const int x = min.x + i;
            if (x < 0 || x >= W) continue;
            int32_t* tops = &top_[static_cast<size_t>(i) * static_cast<size_t>(span_) +
                                  static_cast<size_t>(z0 - min.z)];
            for (int k = 0; k < rowLen; ++k) {
                const int32_t t = world.ColumnTop(x, z0 + k);
                if (t >= floor) tops[k] = t;
            }
        }
        return;
    }
    for (int i = 0; i < span_; ++i) {
        const int x = min.x + i;
        if (x < 0 || x >= W) continue;
        int32_t* tops = &top_[static_cast<size_t>(i) * static_cast<size_t>(span_) +
                              static_cast<size_t>(z0 - min.z)];
        // Walk down from the top of the world until every column of this x has met a block.
        for (int k0 = 0; k0 < rowLen; k0 += 64) {
            const int len = std::min(64, rowLen - k0);
            uint64_t open = len == 64 ? ~uint64_t{0} : (uint64_t{1} << len) - 1;
            for (int y = H - 1; y >= floor && open; --y) {
                const uint8_t* row = g->cells.data() + g->Index(x, y, z0 + k0);
                const uint64_t filled = byte_runs::NonZero(row, len);
                for (uint64_t hit = filled & open; hit; hit &= hit - 1)
                    tops[k0 + std::countr_zero(hit)] = y;
                open &= ~filled;
            }
        }
    }
}

} // namespace game
