#include "game/meshing/SideLinks.h"

#include <array>
#include <vector>

#include "game/meshing/BlockShape.h"
#include "game/meshing/CellCube.h"

namespace game {

namespace {

uint32_t Pack(int x, int y, int z) {
    return static_cast<uint32_t>(x) << 20 | static_cast<uint32_t>(y) << 10 |
           static_cast<uint32_t>(z);
}

// Sixteen-cell chunks, the game's own: a row of cells along z is one 16-bit mask, so a run grows
// a row at a time. Only runs that touch a side matter, so only cells on a side start one.
SideLinks LinksOfSixteen(const uint8_t* c, const block_shape::SeeThroughTable& see) {
    constexpr int kRows = 256; // row x * 16 + y, bit z
    std::array<uint16_t, kRows> open{};
    for (int r = 0; r < kRows; ++r) {
        unsigned m = 0;
        for (int z = 0; z < 16; ++z) m |= static_cast<unsigned>(see[c[r * 16 + z]]) << z;
        open[r] = static_cast<uint16_t>(m);
    }
    // Grows row r of the run from itself and its four neighbouring rows, then along the row;
    // true when it changed.
    std::array<uint16_t, kRows> run;
    auto grow = [&](int r) {
        const int x = r >> 4, y = r & 15;
        unsigned g = run[r];
        if (x > 0) g |= run[r - 16];
        if (x < 15) g |= run[r + 16];
        if (y > 0) g |= run[r - 1];
        if (y < 15) g |= run[r + 1];
        g &= open[r];
        if (g == run[r]) return false;
        for (unsigned prev = 0; g != prev;) {
            prev = g;
            g = (g | g << 1 | g >> 1) & open[r];
        }
        run[r] = static_cast<uint16_t>(g);
        return true;
    };

    SideLinks links;
    for (int r0 = 0; r0 < kRows; ++r0) {
        const int x0 = r0 >> 4, y0 = r0 & 15;
        const unsigned onSide = x0 == 0 || x0 == 15 || y0 == 0 || y0 == 15 ? 0xFFFFu : 0x8001u;
        while (const unsigned seeds = open[r0] & onSide) {
            // The seed's own stretch of its row first, then sweeps both ways until nothing grows.
            run.fill(0);
            unsigned g = seeds & (0u - seeds);
            for (unsigned prev = 0; g != prev;) {
                prev = g;
                g = (g | g << 1 | g >> 1) & open[r0];
            }
            run[r0] = static_cast<uint16_t>(g);
            for (bool changed = true; changed;) {
                changed = false;
                for (int r = 0; r < kRows; ++r) changed |= grow(r);
                for (int r = kRows - 1; r >= 0; --r) changed |= grow(r);
            }
            unsigned sides = 0, along = 0;
            for (int r = 0; r < kRows; ++r) {
                if (!run[r]) continue;
                const int x = r >> 4, y = r & 15;
                sides |= (x == 0 ? 1u : 0u) | (x == 15 ? 2u : 0u) | (y == 0 ? 4u : 0u) |
                         (y == 15 ? 8u : 0u);
                along |= run[r];
                open[r] = static_cast<uint16_t>(open[r] & ~run[r]);
            }
            sides |= (along & 1u ? 16u : 0u) | (along & 0x8000u ? 32u : 0u);
            for (int s = 0; s < kChunkSides; ++s)
                if (sides >> s & 1) links.from[s] |= static_cast<uint8_t>(sides);
        }
    }
    return links;
}

} // namespace

SideLinks SideLinksOf(const CellCube& cells, GraphicsMode mode) {
    const int n = cells.edge();
    const size_t total = cells.cellCount();
    const block_shape::SeeThroughTable& see = block_shape::SeeThroughTableFor(mode);
    const uint8_t* c = cells.data();
    size_t seeThrough = 0;
    for (size_t i = 0; i < total; ++i) seeThrough += see[c[i]];
    if (seeThrough == 0) return {};
    // Beyond what the flood's packed coordinates hold, nothing is walled off.
    if (seeThrough == total || n > 1024) return SideLinks::Open();
    if (n == 16) return LinksOfSixteen(c, see);

    // A flood through the see-through cells from each one not yet reached, noting the sides its
    // run touches; every side of a run is linked to every other. A cell is cleared from `open`
    // once reached, and the flood carries packed cell coordinates, not indices, so that no step
    // divides.
    thread_local std::vector<uint8_t> openCells;
    thread_local std::vector<uint32_t> stackCells;
    // Plain pointers from here: every use of a thread_local goes through its initialisation check.
    openCells.resize(total);
    stackCells.resize(total); // a cell is pushed at most once
    uint8_t* const open = openCells.data();
    uint32_t* const stack = stackCells.data();
    for (size_t i = 0; i < total; ++i) open[i] = see[c[i]];
    const size_t dx = static_cast<size_t>(n) * n, dy = static_cast<size_t>(n);
    const int last = n - 1;
    SideLinks links;
    size_t start = 0;
    for (int sx = 0; sx < n; ++sx)
        for (int sy = 0; sy < n; ++sy)
            for (int sz = 0; sz < n; ++sz, ++start) {
                if (!open[start]) continue;
                open[start] = 0;
                size_t top = 0;
                stack[top++] = Pack(sx, sy, sz);
                unsigned sides = 0;
                while (top > 0) {
                    const uint32_t p = stack[--top];
                    const int x = static_cast<int>(p >> 20), y = static_cast<int>(p >> 10 & 1023),
                              z = static_cast<int>(p & 1023);
                    const size_t i = x * dx + y * dy + z;
                    const auto step = [&](size_t j, uint32_t packed) {
                        if (!open[j]) return;
                        open[j] = 0;
                        stack[top++] = packed;
                    };
                    if (x == 0)
                        sides |= 1u << 0;
                    else
                        step(i - dx, p - (1u << 20));
                    if (x == last)
                        sides |= 1u << 1;
                    else
                        step(i + dx, p + (1u << 20));
                    if (y == 0)
                        sides |= 1u << 2;
                    else
                        step(i - dy, p - (1u << 10));
                    if (y == last)
                        sides |= 1u << 3;
                    else
                        step(i + dy, p + (1u << 10));
                    if (z == 0)
                        sides |= 1u << 4;
                    else
                        step(i - 1, p - 1);
                    if (z == last)
                        sides |= 1u << 5;
                    else
                        step(i + 1, p + 1);
                }
                for (int s = 0; s < kChunkSides; ++s)
                    if (sides >> s & 1) links.from[s] |= static_cast<uint8_t>(sides);
            }
    return links;
}

} // namespace game
