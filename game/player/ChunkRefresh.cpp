#include "game/player/ChunkRefresh.h"

namespace {

// Chunk coordinate of a cell coordinate, rounding down for cells left of or below the origin.
int ChunkOf(int v) {
    constexpr int kEdge = 16; // chunk objects stand at multiples of 16, whatever chunkSize says
    return v >= 0 ? v / kEdge : -((-v + kEdge - 1) / kEdge);
}

} // namespace

std::vector<glm::ivec3> ChunksToRefresh(glm::ivec3 cell, glm::ivec3 hitChunkOrigin,
                                        const ChunkRefreshGrid& grid) {
    const glm::ivec3 c{ChunkOf(cell.x), ChunkOf(cell.y), ChunkOf(cell.z)};
    const glm::ivec3 local = cell - hitChunkOrigin;
    const int last = grid.chunkSize - 1;
    const auto inGrid = [&](glm::ivec3 k) {
        return k.x >= 0 && k.y >= 0 && k.z >= 0 && k.x < grid.worldWidth &&
               k.y < grid.worldHeight && k.z < grid.worldWidth;
    };
    std::vector<glm::ivec3> out;
    const auto neighbour = [&](glm::ivec3 k) {
        if (inGrid(k)) out.push_back(k);
    };

    if (local.x == 0)
        neighbour(c - glm::ivec3(1, 0, 0));
    else if (local.x == last)
        neighbour(c + glm::ivec3(1, 0, 0));
    if (local.y == last) neighbour(c + glm::ivec3(0, 1, 0));
    if (local.z == 0)
        neighbour(c - glm::ivec3(0, 0, 1));
    else if (local.z == last)
        neighbour(c + glm::ivec3(0, 0, 1));
    for (int j = c.y; j >= 0; --j) out.push_back({c.x, j, c.z});
    return out;
}
