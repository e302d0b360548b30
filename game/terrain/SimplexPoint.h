// The scalar N3 on x86. Like SimplexKernel.h (which it needs before it) it has no include guard
// and is compiled under the includer's target: once for SSE2 and once for AVX2 CPUs.

namespace game::simplex {
namespace {

// The same formula with the point's three axes, then its four corners, side by side in SSE lanes.
// Every lane runs the scalar operations in the scalar order (corner 0 adds -0, which leaves each
// offset unchanged, also a -0), and the corner sum is still taken in corner order, so the result is
// bit for bit PortableN3's. V is a 128-bit operation set (SSE2, or the same under AVX2).
template <class V> float PointLanes(float x, float y, float z) {
    const float s = (x + y + z) * kF3;
    const __m128 p = _mm_setr_ps(x, y, z, 0.0f);
    const __m128 ps = _mm_add_ps(p, _mm_set1_ps(s));
    __m128i cell = _mm_cvttps_epi32(ps);
    cell = _mm_add_epi32(cell, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(cell), ps)));
    // (i + j) + k, wrapping, in every lane; int addition is associative, so any order will do.
    __m128i sum3 = _mm_add_epi32(cell, _mm_shuffle_epi32(cell, _MM_SHUFFLE(0, 0, 0, 1)));
    sum3 = _mm_add_epi32(sum3, _mm_shuffle_epi32(cell, _MM_SHUFFLE(0, 0, 0, 2)));
    sum3 = _mm_shuffle_epi32(sum3, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 t = _mm_mul_ps(_mm_cvtepi32_ps(sum3), _mm_set1_ps(kG3));
    const __m128 d0 = _mm_sub_ps(p, _mm_sub_ps(_mm_cvtepi32_ps(cell), t));

    // (x0 >= y0, y0 >= z0, x0 >= z0) in lanes 0 .. 2
    const __m128 ge = _mm_cmpge_ps(_mm_shuffle_ps(d0, d0, _MM_SHUFFLE(0, 0, 1, 0)),
                                   _mm_shuffle_ps(d0, d0, _MM_SHUFFLE(2, 2, 2, 1)));
    const CornerSteps& st = kCornerSteps[_mm_movemask_ps(ge) & 7];

    const __m128 unskew = _mm_setr_ps(-0.0f, kG3, kG3x2, kG3x3);
    const __m128 dx = _mm_add_ps(
        _mm_sub_ps(_mm_shuffle_ps(d0, d0, _MM_SHUFFLE(0, 0, 0, 0)), _mm_load_ps(st.x)), unskew);
    const __m128 dy = _mm_add_ps(
        _mm_sub_ps(_mm_shuffle_ps(d0, d0, _MM_SHUFFLE(1, 1, 1, 1)), _mm_load_ps(st.y)), unskew);
    const __m128 dz = _mm_add_ps(
        _mm_sub_ps(_mm_shuffle_ps(d0, d0, _MM_SHUFFLE(2, 2, 2, 2)), _mm_load_ps(st.z)), unskew);

    const int32_t i = _mm_cvtsi128_si32(cell);
    const int32_t j = _mm_cvtsi128_si32(_mm_shuffle_epi32(cell, _MM_SHUFFLE(1, 1, 1, 1)));
    const int32_t k = _mm_cvtsi128_si32(_mm_shuffle_epi32(cell, _MM_SHUFFLE(2, 2, 2, 2)));
    const int32_t ii = i & 255, jj = j & 255, kk = k & 255;
    const uint32_t quad = kPermQuad[static_cast<uint32_t>(jj << 8 | kk)];
    const auto inner = [quad](int32_t dj, int32_t dk) {
        return static_cast<int32_t>((quad >> (16 * dj + 8 * dk)) & 255u);
    };
    const __m128i hashes =
        _mm_setr_epi32(kPerm[ii + inner(0, 0)], kPerm[ii + st.i1 + inner(st.j1, st.k1)],
                       kPerm[ii + st.i2 + inner(st.j2, st.k2)], kPerm[ii + 1 + inner(1, 1)]);
    const __m128 n = CornerLanes<V>(hashes, dx, dy, dz);
    __m128 sum = _mm_add_ss(n, _mm_shuffle_ps(n, n, _MM_SHUFFLE(1, 1, 1, 1)));
    sum = _mm_add_ss(sum, _mm_shuffle_ps(n, n, _MM_SHUFFLE(2, 2, 2, 2)));
    sum = _mm_add_ss(sum, _mm_shuffle_ps(n, n, _MM_SHUFFLE(3, 3, 3, 3)));
    return kScale * _mm_cvtss_f32(sum);
}

} // namespace
} // namespace game::simplex
