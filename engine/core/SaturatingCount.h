#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Counters kept in files the player can edit: one more stops at the largest value instead of
// wrapping (which would be undefined and, in practice, a negative count).
constexpr int32_t AddOneSaturating(int32_t n) {
    return n == std::numeric_limits<int32_t>::max() ? n : n + 1;
}

// A number from a button or a script as a whole count: truncated towards zero like a plain cast,
// held to the 32-bit range, and 0 for NaN.
inline int32_t ToInt32Saturating(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace engine
