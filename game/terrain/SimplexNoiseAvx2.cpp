// Eight-lane noise for CPUs with AVX2. Only the code between the target pragmas is built for AVX2;
// it is reached solely through the run-time check in SimplexNoise.cpp. No FMA: the target names
// avx2 alone, and products and sums stay separate roundings as on the other paths.
#include "game/terrain/SimplexInternals.h"

#if defined(GAME_TERRAIN_X86_NOISE)
#include <immintrin.h>

// Clang takes the target as an attribute on every function of the region, GCC as a pragma.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

// The 128-bit operations again, now VEX-encoded and with one-instruction blends, for the scalar N3.
#include "game/terrain/SimplexSse2Ops.h"

namespace game::simplex {
namespace {
struct Avx128 : Sse2 {
    static F BlendSign(F a, F b, F m) { return _mm_blendv_ps(a, b, m); }
};
} // namespace
} // namespace game::simplex

namespace game::simplex {
namespace {

struct Avx2 {
    using F = __m256;
    using I = __m256i;
    static constexpr size_t kLanes = 8;
    static constexpr bool kOwnHashes = true;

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
    static I SllI(I v, int n) { return _mm256_slli_epi32(v, n); }
    static I SrlI(I v, int n) { return _mm256_srli_epi32(v, n); }
    static I SllI8(I v) { return _mm256_slli_epi32(v, 8); }
    // m's sign bit set ? b : a
    static F BlendSign(F a, F b, F m) { return _mm256_blendv_ps(a, b, m); }
    static void StoreI(int32_t* p, I v) { _mm256_store_si256(reinterpret_cast<__m256i*>(p), v); }
    static I LoadI(const int32_t* p) {
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
    }

    // kPerm's gradient index for each lane's index (bits 0 .. 7 used; the table repeats at 256),
    // from the four nibble vectors: bits 3 .. 5 pick the word in a vector, bits 6 and 7 the
    // vector, bits 0 .. 2 the nibble in the word.
    [[gnu::always_inline]] static I GradIndex(I idx) {
        const __m256i* t = reinterpret_cast<const __m256i*>(kGradNibbles.data());
        const I word = _mm256_srli_epi32(idx, 3);
        const F r0 = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_load_si256(t), word));
        const F r1 =
            _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_load_si256(t + 1), word));
        const F r2 =
            _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_load_si256(t + 2), word));
        const F r3 =
            _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(_mm256_load_si256(t + 3), word));
        const F bit6 = _mm256_castsi256_ps(_mm256_slli_epi32(idx, 25)); // blendv reads the sign
        const F bit7 = _mm256_castsi256_ps(_mm256_slli_epi32(idx, 24));
        const F r =
            _mm256_blendv_ps(_mm256_blendv_ps(r0, r1, bit6), _mm256_blendv_ps(r2, r3, bit6), bit7);
        const I shift = _mm256_slli_epi32(_mm256_and_si256(idx, _mm256_set1_epi32(7)), 2);
        return _mm256_srlv_epi32(_mm256_castps_si256(r), shift); // low four bits are the answer
    }

    // The four corners' hashes (their low four bits, all the gradient needs). The inner two hash
    // steps of all four corners come from one kPermQuad word per lane, loaded by scalar code
    // (hardware gathers are slower than that on the CPUs we run on); the corner's byte of it is
    // selected in the lanes and the last step is GradIndex. Steps arrive as -1 masks.
    [[gnu::always_inline]] static void Hashes(I ii, I jj, I kk, I i1, I j1, I k1, I i2, I j2, I k2,
                                              I (&h)[4]) {
        alignas(32) int32_t pair[8];
        alignas(32) uint32_t quad[8];
        StoreI(pair, _mm256_or_si256(_mm256_slli_epi32(jj, 8), kk));
        for (size_t l = 0; l < 8; ++l) quad[l] = kPermQuad[static_cast<uint32_t>(pair[l])];
        const I q = _mm256_load_si256(reinterpret_cast<const __m256i*>(quad));
        const I byte = _mm256_set1_epi32(255);
        // byte 2 * dj + dk, i.e. a shift of 16 dj + 8 dk bits
        const auto inner = [&](I dj, I dk) {
            const I shift = _mm256_or_si256(_mm256_and_si256(dj, _mm256_set1_epi32(16)),
                                            _mm256_and_si256(dk, _mm256_set1_epi32(8)));
            return _mm256_and_si256(_mm256_srlv_epi32(q, shift), byte);
        };
        h[0] = GradIndex(_mm256_add_epi32(ii, _mm256_and_si256(q, byte)));
        h[1] = GradIndex(_mm256_add_epi32(_mm256_sub_epi32(ii, i1), inner(j1, k1)));
        h[2] = GradIndex(_mm256_add_epi32(_mm256_sub_epi32(ii, i2), inner(j2, k2)));
        h[3] = GradIndex(
            _mm256_add_epi32(_mm256_add_epi32(ii, _mm256_set1_epi32(1)), _mm256_srli_epi32(q, 24)));
    }
};

} // namespace
} // namespace game::simplex

#include "game/terrain/SimplexKernel.h"
#include "game/terrain/SimplexPoint.h"

namespace game::simplex {

void BatchAvx2(const float* x, const float* y, const float* z, float* out, size_t n) {
    BatchLanes<Avx2>(x, y, z, out, n);
}

float PointAvx2(float x, float y, float z) {
    return PointLanes<Avx128>(x, y, z);
}

void RowAvx2(float x, float y, const float* z, float* out, size_t n) {
    RowLanes<Avx2>(x, y, z, out, n);
}

} // namespace game::simplex

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
