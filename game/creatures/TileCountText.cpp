/*
 * Picks the largest unit that fits the count and cuts the rest off by integer division.
 */
#include "game/creatures/TileCountText.h"

std::string TileCountText(int32_t count) {
    if (count < 10000) return std::to_string(count);
    static constexpr struct {
        int64_t size;
        char mark;
    } kUnits[] = {{1000000000, 'G'}, {1000000, 'M'}, {1000, 'K'}};
    for (const auto& u : kUnits) {
        if (count < u.size) continue;
        const int64_t whole = count / u.size;
        if (whole >= 10) return std::to_string(whole) + u.mark;
        // Computed in 64 bits, as the remainder times ten can pass the 32-bit range. 1290000 gives
        // whole 1 and tenth 2, so 1.2M; 1000000 has tenth 0 and reads 1M.
        const int64_t tenth = (count % u.size) * 10 / u.size;
        return std::to_string(whole) + (tenth ? "." + std::to_string(tenth) : "") + u.mark;
    }
    return std::to_string(count);
}
