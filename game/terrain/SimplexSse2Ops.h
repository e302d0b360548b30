// The SSE2 lane operations for SimplexKernel.h and SimplexPoint.h; SSE2 is part of every x86-64
// CPU. Included by the SSE2 batch path, by the scalar N3, and by the AVX2 file inside its target
// region, which builds the same operations VEX-encoded (its other includes come before the region,
// so nothing else is compiled for AVX2 there).
#pragma once
#include <emmintrin.h>

#include "game/terrain/SimplexInternals.h"

namespace game::simplex {
namespace {

// Four lanes with nothing beyond SSE2, which every x86-64 CPU has.
struct Sse2 {
    using F = __m128;
    using I = __m128i;
    static constexpr size_t kLanes = 4;

    static F Set1(float v) { return _mm_set1_ps(v); }
    static I Set1I(int32_t v) { return _mm_set1_epi32(v); }
    static F Load(const float* p) { return _mm_loadu_ps(p); }
    static void Store(float* p, F v) { _mm_storeu_ps(p, v); }
    static F Add(F a, F b) { return _mm_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F CmpGe(F a, F b) { return _mm_cmpge_ps(a, b); }
    static F CmpGt(F a, F b) { return _mm_cmpgt_ps(a, b); }
    static F And(F a, F b) { return _mm_and_ps(a, b); }
    static F AndNot(F a, F b) { return _mm_andnot_ps(a, b); } // ~a & b
    static F Or(F a, F b) { return _mm_or_ps(a, b); }
    static F Xor(F a, F b) { return _mm_xor_ps(a, b); }
    static F Select(F m, F a, F b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); }
    static I Truncate(F v) { return _mm_cvttps_epi32(v); }
    static F ToFloat(I v) { return _mm_cvtepi32_ps(v); }
    static I CastFI(F v) { return _mm_castps_si128(v); }
    static F CastIF(I v) { return _mm_castsi128_ps(v); }
    static I AddI(I a, I b) { return _mm_add_epi32(a, b); }
    static I SubI(I a, I b) { return _mm_sub_epi32(a, b); }
    static I AndI(I a, I b) { return _mm_and_si128(a, b); }
    static I OrI(I a, I b) { return _mm_or_si128(a, b); }
    static I SllI(I v, int n) { return _mm_slli_epi32(v, n); }
    static I SrlI(I v, int n) { return _mm_srli_epi32(v, n); }
    static I SllI8(I v) { return _mm_slli_epi32(v, 8); }
    // m's sign bit set ? b : a
    static F BlendSign(F a, F b, F m) {
        return Select(_mm_castsi128_ps(_mm_srai_epi32(_mm_castps_si128(m), 31)), b, a);
    }
    static void StoreI(int32_t* p, I v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
    static I LoadI(const int32_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
};

} // namespace
} // namespace game::simplex
