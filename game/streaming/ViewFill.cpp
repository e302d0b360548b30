/*
 * Counts the chunks around the player that would show something and how many of them exist. Each
 * column is walked in two parts: the rows inside the pass's box, judged by distance in three
 * dimensions, then the ground rows below it, judged by horizontal distance alone.
 */
#include "game/streaming/ViewFill.h"

#include <cmath>

#include "game/world/World.h"

ViewFill MeasureViewFill(const World& w) {
    ViewFill fill;
    const glm::ivec3 p = w.playerChunkPos;
    const World::PassBox box = w.ViewBox();
    auto count = [&](int32_t cx, int32_t cy, int32_t cz, bool below) {
        if (!w.ChunkIsWithinBounds(cx, cy, cz) || w.InvisibleChunk(cx, cy, cz)) return;
        const bool present = w.ChunkExistsAt(cx, cy, cz);
        ++fill.visible;
        fill.present += present;
        if (below) {
            ++fill.belowVisible;
            fill.belowPresent += present;
        }
    };
    for (int32_t cx = box.lo.x; cx <= box.hi.x; ++cx)
        for (int32_t cz = box.lo.z; cz <= box.hi.z; ++cz) {
            // Widened before subtracting, so a far-off player chunk cannot overflow the
            // difference.
            const int64_t dx = int64_t(p.x) - cx, dz = int64_t(p.z) - cz;
            for (int32_t cy = box.lo.y; cy <= box.hi.y; ++cy) {
                const int64_t dy = int64_t(p.y) - cy;
                if (std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz)) <= w.viewDistance)
                    count(cx, cy, cz, false);
            }
            // Height is left out, so ground far below a flyer still counts. With a view distance
            // of 5, a column 3 and 4 chunks away measures exactly 5 and is kept.
            if (std::sqrt(static_cast<float>(dx * dx + dz * dz)) > w.viewDistance) continue;
            const glm::ivec2 rows = w.SurfaceRowsBelow(cx, cz, box.lo.y);
            for (int32_t cy = rows.x; cy <= rows.y; ++cy) count(cx, cy, cz, true);
        }
    return fill;
}
