#include "game/meshing/SideLinks.h"

#include <vector>

#include "game/meshing/BlockShape.h"
#include "game/meshing/CellCube.h"

namespace game {

SideLinks SideLinksOf(const CellCube& cells, GraphicsMode mode) {
    const int n = cells.edge();
    const size_t total = cells.cellCount();
    const block_shape::SeeThroughTable& see = block_shape::SeeThroughTableFor(mode);
    const uint8_t* c = cells.data();
    size_t open = 0;
    for (size_t i = 0; i < total; ++i) open += see[c[i]];
    if (open == 0) return {};
    if (open == total) return SideLinks::Open();

    // A flood through the see-through cells from each one not yet reached, noting the sides its
    // run touches; every side of a run is linked to every other.
    thread_local std::vector<uint8_t> seen;
    thread_local std::vector<uint32_t> stack;
    seen.assign(total, 0);
    const size_t dx = static_cast<size_t>(n) * n, dy = static_cast<size_t>(n);
    SideLinks links;
    for (size_t start = 0; start < total; ++start) {
        if (seen[start] || !see[c[start]]) continue;
        seen[start] = 1;
        stack.assign(1, static_cast<uint32_t>(start));
        unsigned sides = 0;
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            const int x = static_cast<int>(i / dx), y = static_cast<int>(i / dy % dy),
                      z = static_cast<int>(i % dy);
            const bool edge[kChunkSides] = {x == 0,     x == n - 1, y == 0,
                                            y == n - 1, z == 0,     z == n - 1};
            const size_t step[kChunkSides] = {dx, dx, dy, dy, 1, 1};
            for (int s = 0; s < kChunkSides; ++s) {
                if (edge[s]) {
                    sides |= 1u << s;
                    continue;
                }
                const size_t j = (s & 1) ? i + step[s] : i - step[s];
                if (seen[j] || !see[c[j]]) continue;
                seen[j] = 1;
                stack.push_back(static_cast<uint32_t>(j));
            }
        }
        for (int s = 0; s < kChunkSides; ++s)
            if (sides >> s & 1) links.from[s] |= static_cast<uint8_t>(sides);
    }
    return links;
}

} // namespace game
