#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/blocks/Blocks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {

// Short runs of block ids, as a chunk's rows are: copies that need no library call and bit masks
// sixteen cells at a time where the processor allows.
namespace byte_runs {

// memcpy for runs of a few dozen bytes, in sixteen-byte pieces (the last one overlapping).
inline void Copy(uint8_t* dst, const uint8_t* src, size_t n) {
    if (n < 16) {
        for (size_t i = 0; i < n; ++i) dst[i] = src[i];
        return;
    }
    for (size_t i = 0; i + 16 <= n; i += 16) std::memcpy(dst + i, src + i, 16);
    std::memcpy(dst + n - 16, src + n - 16, 16);
}

inline void Fill(uint8_t* dst, uint8_t value, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = value;
}

// Bit k set when p[k] is not 0, for n up to 64.
inline uint64_t NonZero(const uint8_t* p, int n) {
    uint64_t m = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned isZero = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
        m |= static_cast<uint64_t>(~isZero & 0xFFFFu) << i;
    }
#endif
    for (; i < n; ++i)
        if (p[i]) m |= uint64_t{1} << i;
    return m;
}

#if defined(__SSE2__)
// 0xFF in each lane that holds a plant (blocks::IsPlant): max(v, bound) == v, unsigned, is
// v >= bound.
inline __m128i Plants16(__m128i v) {
    return _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(blocks::kFirstPlant))),
                          v);
}

// 0xFF in each lane whose block lets the faces beside it show (see block_shape::IsSeeThrough):
// air, plants and up, and leaves when `leaves` is all ones.
inline __m128i SeeThrough16(__m128i v, __m128i leaves) {
    const __m128i air = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(blocks::kAir)));
    const __m128i plant = Plants16(v);
    const __m128i leaf =
        _mm_and_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(blocks::kLeaves))), leaves);
    return _mm_or_si128(_mm_or_si128(air, plant), leaf);
}
#endif

} // namespace byte_runs
} // namespace game
