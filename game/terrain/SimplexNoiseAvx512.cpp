// Sixteen-lane noise for CPUs with AVX-512 (F and DQ). As in the AVX2 file, only the code between
// the target pragmas is built for these instructions, it is reached only through the run-time
// check in SimplexNoise.cpp, and no fused multiply-add is ever used.
#include "game/terrain/SimplexInternals.h"

#if defined(GAME_TERRAIN_X86_NOISE)
#include <immintrin.h>

// Clang takes the target as an attribute on every function of the region, GCC as a pragma.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512dq"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq")
// GCC 12's own AVX-512 intrinsics seed their unused pass-through operands with undefined values,
// which -Wmaybe-uninitialized reports inside its headers; nothing of ours is uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace game::simplex {
namespace {

// Lane masks stay whole vectors (all-ones lanes) as the kernel expects; comparisons and blends
// convert to and from mask registers.
struct Avx512 {
    using F = __m512;
    using I = __m512i;
    static constexpr size_t kLanes = 16;
    static constexpr bool kOwnHashes = true;

    static F Set1(float v) { return _mm512_set1_ps(v); }
    static I Set1I(int32_t v) { return _mm512_set1_epi32(v); }
    static F Load(const float* p) { return _mm512_loadu_ps(p); }
    static void Store(float* p, F v) { _mm512_storeu_ps(p, v); }
    static F Add(F a, F b) { return _mm512_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm512_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm512_mul_ps(a, b); }
    static F Lanes(__mmask16 m) { return _mm512_castsi512_ps(_mm512_movm_epi32(m)); }
    static F CmpGe(F a, F b) { return Lanes(_mm512_cmp_ps_mask(a, b, _CMP_GE_OQ)); }
    static F CmpGt(F a, F b) { return Lanes(_mm512_cmp_ps_mask(a, b, _CMP_GT_OQ)); }
    static F And(F a, F b) { return _mm512_and_ps(a, b); }
    static F AndNot(F a, F b) { return _mm512_andnot_ps(a, b); } // ~a & b
    static F Or(F a, F b) { return _mm512_or_ps(a, b); }
    static F Xor(F a, F b) { return _mm512_xor_ps(a, b); }
    static __mmask16 Signs(F m) { return _mm512_movepi32_mask(_mm512_castps_si512(m)); }
    static F Select(F m, F a, F b) { return _mm512_mask_blend_ps(Signs(m), b, a); }
    // m's sign bit set ? b : a
    static F BlendSign(F a, F b, F m) { return _mm512_mask_blend_ps(Signs(m), a, b); }
    static I Truncate(F v) { return _mm512_cvttps_epi32(v); }
    static F ToFloat(I v) { return _mm512_cvtepi32_ps(v); }
    static I CastFI(F v) { return _mm512_castps_si512(v); }
    static F CastIF(I v) { return _mm512_castsi512_ps(v); }
    static I AddI(I a, I b) { return _mm512_add_epi32(a, b); }
    static I SubI(I a, I b) { return _mm512_sub_epi32(a, b); }
    static I AndI(I a, I b) { return _mm512_and_si512(a, b); }
    static I OrI(I a, I b) { return _mm512_or_si512(a, b); }
    static I SllI(I v, unsigned n) { return _mm512_slli_epi32(v, n); }
    static I SrlI(I v, unsigned n) { return _mm512_srli_epi32(v, n); }
    static I SllI8(I v) { return _mm512_slli_epi32(v, 8); }

    // kPerm's gradient index for each lane's index (bits 0 .. 7 used; the table repeats at 256):
    // bits 3 .. 7 pick one of the 32 nibble words in a single two-table permute, bits 0 .. 2 the
    // nibble in it.
    [[gnu::always_inline]] static I GradIndex(I idx) {
        const I lo = _mm512_loadu_si512(kGradNibbles.data());
        const I hi = _mm512_loadu_si512(kGradNibbles.data() + 16);
        const I word = _mm512_permutex2var_epi32(lo, _mm512_srli_epi32(idx, 3), hi);
        const I shift = _mm512_slli_epi32(_mm512_and_si512(idx, _mm512_set1_epi32(7)), 2);
        return _mm512_srlv_epi32(word, shift); // low four bits are the answer
    }

    // As on AVX2: one kPermQuad word per lane by scalar loads, the corner's byte picked in the
    // lanes, the last step by GradIndex. Steps arrive as -1 masks.
    [[gnu::always_inline]] static void Hashes(I ii, I jj, I kk, I i1, I j1, I k1, I i2, I j2, I k2,
                                              I (&h)[4]) {
        alignas(64) int32_t pair[16];
        alignas(64) uint32_t quad[16];
        _mm512_store_si512(pair, _mm512_or_si512(_mm512_slli_epi32(jj, 8), kk));
        for (size_t l = 0; l < 16; ++l) quad[l] = kPermQuad[static_cast<uint32_t>(pair[l])];
        const I q = _mm512_load_si512(quad);
        const I byte = _mm512_set1_epi32(255);
        // byte 2 * dj + dk, i.e. a shift of 16 dj + 8 dk bits
        const auto inner = [&](I dj, I dk) {
            const I shift = _mm512_or_si512(_mm512_and_si512(dj, _mm512_set1_epi32(16)),
                                            _mm512_and_si512(dk, _mm512_set1_epi32(8)));
            return _mm512_and_si512(_mm512_srlv_epi32(q, shift), byte);
        };
        h[0] = GradIndex(_mm512_add_epi32(ii, _mm512_and_si512(q, byte)));
        h[1] = GradIndex(_mm512_add_epi32(_mm512_sub_epi32(ii, i1), inner(j1, k1)));
        h[2] = GradIndex(_mm512_add_epi32(_mm512_sub_epi32(ii, i2), inner(j2, k2)));
        h[3] = GradIndex(
            _mm512_add_epi32(_mm512_add_epi32(ii, _mm512_set1_epi32(1)), _mm512_srli_epi32(q, 24)));
    }
};

} // namespace
} // namespace game::simplex

#include "game/terrain/SimplexKernel.h"

namespace game::simplex {

void BatchAvx512(const float* x, const float* y, const float* z, float* out, size_t n) {
    BatchLanes<Avx512>(x, y, z, out, n);
}

void RowAvx512(float x, float y, const float* z, float* out, size_t n) {
    RowLanes<Avx512>(x, y, z, out, n);
}

} // namespace game::simplex

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif
#endif
