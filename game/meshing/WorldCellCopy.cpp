#include "game/meshing/WorldCellCopy.h"

#include <algorithm>

#include "game/blocks/CellGrid.h"
#include "game/meshing/ByteRuns.h"

namespace game {
namespace {

// One z row of `n` cells starting at (x, y, z0), for a world whose grid is in place; the same
// answers as GetBlock, a whole row at a time.
void CopyRow(const BlockGrid& g, int x, int y, int z0, int n, uint8_t* out) {
    if (x < 0 || y < 0 || x >= g.width) {
        byte_runs::Fill(out, blocks::kBeyondSides, static_cast<size_t>(n)); // or below the floor
        return;
    }
    // Cells before z = 0 and from z = width on are beyond a side.
    const int lo = std::clamp(-z0, 0, n);
    const int hi = std::clamp(g.width - z0, lo, n);
    byte_runs::Fill(out, blocks::kBeyondSides, static_cast<size_t>(lo));
    byte_runs::Fill(out + hi, blocks::kBeyondSides, static_cast<size_t>(n - hi));
    if (y >= g.height)
        byte_runs::Fill(out + lo, blocks::kAboveTop, static_cast<size_t>(hi - lo));
    else
        byte_runs::Copy(out + lo, g.cells.data() + g.Index(x, y, z0 + lo),
                        static_cast<size_t>(hi - lo));
}

} // namespace

void CopyWorldCells(const CellGrid& world, glm::ivec3 min, int edge, uint8_t* out) {
    const BlockGrid* g = world.grid();
    const bool direct = g && !g->cells.empty() && g->width == g->depth;
    for (int x = 0; x < edge; ++x)
        for (int y = 0; y < edge; ++y) {
            uint8_t* row = out + (static_cast<size_t>(x) * edge + y) * edge;
            if (direct) {
                CopyRow(*g, min.x + x, min.y + y, min.z, edge, row);
            } else {
                for (int z = 0; z < edge; ++z)
                    row[z] = world.GetBlock(min.x + x, min.y + y, min.z + z);
            }
        }
}

} // namespace game
