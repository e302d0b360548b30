#pragma once
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game::row_scan {

// Set bits of a 16-bit mask, without the library call the builtin becomes on CPUs the build
// cannot assume to count bits themselves.
inline uint32_t CountBits16(uint32_t m) {
    m = m - ((m >> 1) & 0x5555u);
    m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
    m = (m + (m >> 4)) & 0x0f0fu;
    return (m + (m >> 8)) & 0x1fu;
}

// Calls hit(i) for every i < n with v[i] >= threshold, in order. Hits are rare, so the scan
// tests sixteen values at a time and only a group with a hit is looked into.
template <class Hit> void ForEachAtLeast(const float* v, size_t n, float threshold, Hit hit) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 t = _mm_set1_ps(threshold);
    for (; i + 16 <= n; i += 16) {
        const __m128 a = _mm_cmpge_ps(_mm_loadu_ps(v + i), t);
        const __m128 b = _mm_cmpge_ps(_mm_loadu_ps(v + i + 4), t);
        const __m128 c = _mm_cmpge_ps(_mm_loadu_ps(v + i + 8), t);
        const __m128 d = _mm_cmpge_ps(_mm_loadu_ps(v + i + 12), t);
        if (_mm_movemask_ps(_mm_or_ps(_mm_or_ps(a, b), _mm_or_ps(c, d))) == 0) continue;
        const auto m = static_cast<unsigned>(_mm_movemask_ps(a) | _mm_movemask_ps(b) << 4 |
                                             _mm_movemask_ps(c) << 8 | _mm_movemask_ps(d) << 12);
        for (unsigned bits = m; bits != 0; bits &= bits - 1)
            hit(i + static_cast<size_t>(__builtin_ctz(bits)));
    }
#endif
    for (; i < n; ++i)
        if (v[i] >= threshold) hit(i);
}

} // namespace game::row_scan
