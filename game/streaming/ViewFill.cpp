#include "game/streaming/ViewFill.h"

#include <cmath>

#include "game/world/World.h"

ViewFill MeasureViewFill(const World& w) {
    ViewFill fill;
    const glm::ivec3 p = w.playerChunkPos;
    const int32_t reach = static_cast<int32_t>(std::ceil(w.viewDistance));
    for (int32_t dx = -reach; dx <= reach; ++dx)
        for (int32_t dy = -reach; dy <= reach; ++dy)
            for (int32_t dz = -reach; dz <= reach; ++dz) {
                const int64_t cx = int64_t(p.x) + dx, cy = int64_t(p.y) + dy,
                              cz = int64_t(p.z) + dz;
                if (cx < 0 || cy < 0 || cz < 0 || cx >= w.worldWidth || cy >= w.worldHeight ||
                    cz >= w.worldWidth)
                    continue;
                if (std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz)) > w.viewDistance)
                    continue;
                if (w.InvisibleChunk(int32_t(cx), int32_t(cy), int32_t(cz))) continue;
                ++fill.visible;
                fill.present += w.ChunkExistsAt(int32_t(cx), int32_t(cy), int32_t(cz));
            }
    return fill;
}
