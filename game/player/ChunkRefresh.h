#pragma once
#include <vector>

#include <glm/glm.hpp>

// Which chunks show an edited cell, so must be rebuilt after the edit, listed in the order they
// are brought up to date; the hit chunk itself comes after them all.
struct ChunkRefreshGrid {
    int chunkSize = 16;
    int worldWidth = 1;  // chunks across x and z
    int worldHeight = 1; // chunks up
};

// `cell` is the edited cell (world coordinates), `hitChunkOrigin` the hit chunk's position
// truncated to whole cells: the face tests measure the cell against the hit chunk, while the
// chunk coordinates come from the cell itself. Order: the neighbour across the x face the cell
// touches, the chunk above when the cell is in the hit chunk's top layer, the neighbour across
// the z face (each only inside the grid), then every chunk of the cell's column from its own
// chunk down to chunk y = 0, top first. No test for the bottom layer: the column covers it.
std::vector<glm::ivec3> ChunksToRefresh(glm::ivec3 cell, glm::ivec3 hitChunkOrigin,
                                        const ChunkRefreshGrid& grid);
