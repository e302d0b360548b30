// Eight-lane noise for CPUs with AVX2. Only the code between the target pragmas is built for AVX2;
// it is reached solely through the run-time check in SimplexNoise.cpp. No FMA: the target names
// avx2 alone, and products and sums stay separate roundings as on the other paths.
#include "game/terrain/SimplexInternals.h"

#if defined(GAME_TERRAIN_X86_NOISE)
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")

namespace game::simplex {
namespace {

struct Avx2 {
    using F = __m256;
    using I = __m256i;
    static constexpr size_t kLanes = 8;

    static F Set1(float v) { return _mm256_set1_ps(v); }
    static I Set1I(int32_t v) { return _mm256_set1_epi32(v); }
    static F Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, F v) { _mm256_storeu_ps(p, v); }
    static F Add(F a, F b) { return _mm256_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F CmpGe(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
    static F CmpGt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    static F And(F a, F b) { return _mm256_and_ps(a, b); }
    static F AndNot(F a, F b) { return _mm256_andnot_ps(a, b); } // ~a & b
    static F Or(F a, F b) { return _mm256_or_ps(a, b); }
    static F Xor(F a, F b) { return _mm256_xor_ps(a, b); }
    static F Select(F m, F a, F b) { return _mm256_blendv_ps(b, a, m); }
    static I Truncate(F v) { return _mm256_cvttps_epi32(v); }
    static F ToFloat(I v) { return _mm256_cvtepi32_ps(v); }
    static I CastFI(F v) { return _mm256_castps_si256(v); }
    static F CastIF(I v) { return _mm256_castsi256_ps(v); }
    static I AddI(I a, I b) { return _mm256_add_epi32(a, b); }
    static I SubI(I a, I b) { return _mm256_sub_epi32(a, b); }
    static I AndI(I a, I b) { return _mm256_and_si256(a, b); }
    static I OrI(I a, I b) { return _mm256_or_si256(a, b); }
    static I CmpGtI(I a, I b) { return _mm256_cmpgt_epi32(a, b); }
    static I CmpEqI(I a, I b) { return _mm256_cmpeq_epi32(a, b); }
    static I SllI31(I v) { return _mm256_slli_epi32(v, 31); }
    static I SllI30(I v) { return _mm256_slli_epi32(v, 30); }
    static I SllI8(I v) { return _mm256_slli_epi32(v, 8); }
    static void StoreI(int32_t* p, I v) { _mm256_store_si256(reinterpret_cast<__m256i*>(p), v); }
    static I LoadI(const int32_t* p) {
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
    }
};

} // namespace
} // namespace game::simplex

#include "game/terrain/SimplexKernel.h"

namespace game::simplex {

void BatchAvx2(const float* x, const float* y, const float* z, float* out, size_t n) {
    BatchLanes<Avx2>(x, y, z, out, n);
}

void RowAvx2(float x, float y, const float* z, float* out, size_t n) {
    RowLanes<Avx2>(x, y, z, out, n);
}

} // namespace game::simplex

#pragma GCC pop_options
#endif
