/*
 * Turns the sand and gravel stacked above a cell into falling objects and rebuilds the chunks that
 * show changed cells. The drop walks up the column, gathering affected chunks as it clears cells,
 * and rebuilds them after the walk. A landed block uses the same gathering for its single cell.
 */
#include "game/world/FallingBlocks.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "game/meshing/Chunk.h"
#include "game/world/World.h"

using namespace engine;

namespace falling_blocks {
namespace {

// Plain division rounds towards zero and would put cell -1 in chunk 0; with size 16 this gives -1.
int32_t FloorDiv(int32_t a, int32_t b) {
    int32_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

void AddChunk(std::vector<glm::ivec3>& out, const World& w, glm::ivec3 c) {
    if (!w.ChunkExistsAt(c.x, c.y, c.z)) return;
    // Cells of one column mostly share chunks; listing each once avoids repeated rebuilds.
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

void ChunksShowing(std::vector<glm::ivec3>& out, const World& w, int32_t x, int32_t y, int32_t z) {
    const int32_t cs = w.chunkSize;
    if (cs <= 0) return;
    const glm::ivec3 cell{x, y, z};
    const glm::ivec3 c{FloorDiv(x, cs), FloorDiv(y, cs), FloorDiv(z, cs)};
    AddChunk(out, w, c);
    for (int axis = 0; axis < 3; ++axis) {
        // A cell on a chunk's border also affects the neighbour's faces: with size 16, x = 32 is
        // local 0 of chunk 2, so chunk 1 is added too.
        const int32_t local = cell[axis] - c[axis] * cs;
        glm::ivec3 n = c;
        if (local == 0) {
            n[axis] -= 1;
            AddChunk(out, w, n);
        } else if (local == cs - 1) {
            n[axis] += 1;
            AddChunk(out, w, n);
        }
    }
}

void Regenerate(World& w, const std::vector<glm::ivec3>& chunks) {
    for (const glm::ivec3& c : chunks)
        if (Chunk* ch = w.chunks[w.ChunkIndex(c.x, c.y, c.z)].Get()) ch->Regenerate();
}

} // namespace

void RefreshChunksShowing(World& world, int32_t x, int32_t y, int32_t z) {
    std::vector<glm::ivec3> chunks;
    ChunksShowing(chunks, world, x, y, z);
    Regenerate(world, chunks);
}

void DropUnsupportedAbove(World& world, int32_t x, int32_t y, int32_t z) {
    std::vector<glm::ivec3> chunks;
    // The first block that does not fall ends the walk, since it still carries whatever lies above
    // it.
    for (int32_t yy = y + 1; yy < world.worldBlockHeight(); ++yy) {
        const BlockId b = world.GetBlock(x, yy, z);
        if (!Falls(b)) break;
        const ObjectTemplate& templ = b == kSand ? world.physicsSand : world.physicsGravel;
        // A world without the template keeps its blocks where they are.
        if (!templ) break;
        world.TrySetBlock(x, yy, z, 0);
        Instantiate(templ, ObjectPositionOf(x, yy, z), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ChunksShowing(chunks, world, x, yy, z);
    }
    Regenerate(world, chunks);
}

} // namespace falling_blocks
