/*
 * Searches square rings of columns outward from a start column clamped into the world, and keeps
 * the closest one whose top cell is solid. Distances are compared squared, in 64 bits. It depends
 * on the world's column tops and gives nothing without them.
 */
#include "game/world/GroundSearch.h"

#include <algorithm>
#include <cstdint>

#include "game/blocks/Blocks.h"
#include "game/world/World.h"

namespace {

bool StandOn(uint8_t b) {
    return game::blocks::IsSolid(b);
}

} // namespace

std::optional<glm::ivec3> NearestGround(const World& w, glm::ivec2 column) {
    const int32_t width = w.worldBlockWidth();
    if (width <= 0 || !w.HasColumnTops()) return std::nullopt;
    const int32_t cx = std::clamp(column.x, 0, width - 1);
    const int32_t cz = std::clamp(column.y, 0, width - 1);
    std::optional<glm::ivec3> best;
    int64_t bestDistance2 = INT64_MAX;
    auto consider = [&](int32_t x, int32_t z) {
        if (x < 0 || z < 0 || x >= width || z >= width) return;
        const int32_t top = w.ColumnTop(x, z);
        // A column is judged by its top cell alone: an empty one (-1) or one topped by a non-solid
        // block is passed over, whatever lies beneath.
        if (top < 0 || !StandOn(w.GetBlock(x, top, z))) return;
        const int64_t dx = x - cx, dz = z - cz;
        const int64_t d2 = dx * dx + dz * dz;
        // Strictly less, so among equally near columns the first one visited stays.
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = glm::ivec3(x, top, z);
        }
    };
    // Rings outward; once a ring lies wholly farther than the best found, nothing nearer is left.
    for (int32_t r = 0; r < width; ++r) {
        // A ring's nearest cell is r away. With a best at offset (3, 3), distance 18, ring 4 (16)
        // is still searched and ring 5 (25) ends the loop.
        if (best && int64_t(r) * r > bestDistance2) break;
        if (r == 0) {
            consider(cx, cz);
            continue;
        }
        for (int32_t d = -r; d <= r; ++d) {
            consider(cx + d, cz - r);
            consider(cx + d, cz + r);
        }
        // The corners were covered by the rows above, so the sides leave them out.
        for (int32_t d = -r + 1; d <= r - 1; ++d) {
            consider(cx - r, cz + d);
            consider(cx + r, cz + d);
        }
    }
    return best;
}
