#include "game/meshing/Chunk.h"

// The world's bottom layer is never edited through a chunk. A cell whose copy differs is written
// and the chunk rebuilt; since a rebuild copies every cell from the world grid again, the chunk
// ends up showing the grid's value, which is what a caller that just edited the grid wants.
void Chunk::SetBlock(int x, int y, int z, BlockId block) {
    if (y == 0) return;
    const glm::ivec3 local = glm::ivec3(x, y, z) - CellOrigin();
    if (!map.Contains(local.x, local.y, local.z)) return;
    if (map(local.x, local.y, local.z) == block) return;
    map(local.x, local.y, local.z) = block;
    Regenerate();
}
