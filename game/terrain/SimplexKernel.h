// The simplex noise formula written once against a small set of lane-wise operations, so the SSE2
// and AVX2 paths compute exactly the same sequence of IEEE operations as the scalar N3 in
// SimplexNoise.cpp. Each instruction-set file defines its own operation set V and includes this
// file after switching its target; there is deliberately no include guard and no #include here, so
// the template is compiled under the includer's target. The includer brings SimplexInternals.h.
//
// V provides: F (float lanes), I (int32 lanes), kLanes, and the static functions used below.
// Comparisons return all-ones/all-zero lane masks as F (CmpGe, CmpGt); BlendSign(a, b, m) takes b
// where the sign bit of m is set.

namespace game::simplex {
namespace {

// floor() as an int the way the scalar code does it: truncate (out-of-range and NaN lanes give
// INT32_MIN, as cvttps2dq does), then step down where truncation rounded up. Wraps like the CPU.
template <class V> inline typename V::I FloorToIntLanes(typename V::F v) {
    const typename V::I t = V::Truncate(v);
    const typename V::F back = V::ToFloat(t);
    return V::AddI(t, V::CastFI(V::CmpGt(back, v))); // mask lanes are -1
}

// The gradient . offset of improved gradient noise: u is x for h < 8, else y; v is y for h < 4, x
// for 12 and 14, else z; bit 0 negates u and bit 1 negates v. The hash bits are shifted up to the
// sign bit, which is all a lane blend looks at, so only the low four bits of the hash matter.
template <class V>
inline typename V::F GradLanes(typename V::I h, typename V::F x, typename V::F y, typename V::F z) {
    using F = typename V::F;
    const F b3 = V::CastIF(V::SllI(h, 28));
    const F b2 = V::CastIF(V::SllI(h, 29));
    const F b0 = V::CastIF(V::SllI(h, 31));             // only bit 0, at the sign
    const F b1 = V::CastIF(V::SllI(V::SrlI(h, 1), 31)); // only bit 1, at the sign
    const F u = V::BlendSign(x, y, b3);
    // 12 and 14 are the hashes with bits 3 and 2 set and bit 0 clear
    const F xOrZ = V::BlendSign(z, x, V::AndNot(b0, V::And(b3, b2)));
    const F v = V::BlendSign(y, xOrZ, V::Or(b3, b2));
    // Negation is a flip of the sign bit, exactly what unary minus does.
    return V::Add(V::Xor(u, b0), V::Xor(v, b1));
}

template <class V>
inline typename V::F CornerLanes(typename V::I hash, typename V::F x, typename V::F y,
                                 typename V::F z) {
    const typename V::F t =
        V::Sub(V::Sub(V::Sub(V::Set1(kRadius), V::Mul(x, x)), V::Mul(y, y)), V::Mul(z, z));
    const typename V::F g = GradLanes<V>(hash, x, y, z);
    const typename V::F t2 = V::Mul(t, t);
    const typename V::F n = V::Mul(V::Mul(t2, t2), g);
    return V::And(n, V::CmpGt(t, V::Set1(0.0f)));
}

// The four corners' hashes, for operation sets without a faster way of their own (kOwnHashes).
// Lanes index tables, which SIMD cannot do quickly, so the indices go through memory and each
// lane looks its hashes up with scalar loads. The corner offsets arrive as
// lane masks (-1 where the corner steps along that axis).
template <class V>
inline void HashLanes(typename V::I ii, typename V::I jj, typename V::I kk, typename V::I i1,
                      typename V::I j1, typename V::I k1, typename V::I i2, typename V::I j2,
                      typename V::I k2, typename V::I (&h)[4]) {
    using I = typename V::I;
    constexpr size_t L = V::kLanes;
    const I m255 = V::Set1I(255);
    const I one = V::Set1I(1);
    const auto pair = [&](I j, I k) {
        return V::OrI(V::SllI8(V::AndI(j, m255)), V::AndI(k, m255));
    };
    alignas(32) int32_t outer[4][L];
    alignas(32) int32_t inner[4][L];
    alignas(32) int32_t hashes[4][L];
    V::StoreI(outer[0], ii);
    V::StoreI(inner[0], pair(jj, kk));
    V::StoreI(outer[1], V::SubI(ii, i1));
    V::StoreI(inner[1], pair(V::SubI(jj, j1), V::SubI(kk, k1)));
    V::StoreI(outer[2], V::SubI(ii, i2));
    V::StoreI(inner[2], pair(V::SubI(jj, j2), V::SubI(kk, k2)));
    V::StoreI(outer[3], V::AddI(ii, one));
    V::StoreI(inner[3], pair(V::AddI(jj, one), V::AddI(kk, one)));
    const uint8_t* perm = kPerm.data();
    const uint8_t* pairs = kPermPair.data();
    for (size_t c = 0; c < 4; ++c)
        for (size_t l = 0; l < L; ++l) hashes[c][l] = perm[outer[c][l] + pairs[inner[c][l]]];
    for (size_t c = 0; c < 4; ++c) h[c] = V::LoadI(hashes[c]);
}

// Inlined into the batch loops so the constants stay in registers across blocks.
template <class V>
[[gnu::always_inline]] inline typename V::F SimplexLanes(typename V::F x, typename V::F y,
                                                         typename V::F z) {
    using F = typename V::F;
    using I = typename V::I;

    const F s = V::Mul(V::Add(V::Add(x, y), z), V::Set1(kF3));
    const I i = FloorToIntLanes<V>(V::Add(x, s));
    const I j = FloorToIntLanes<V>(V::Add(y, s));
    const I k = FloorToIntLanes<V>(V::Add(z, s));
    const F t = V::Mul(V::ToFloat(V::AddI(V::AddI(i, j), k)), V::Set1(kG3));
    const F x0 = V::Sub(x, V::Sub(V::ToFloat(i), t));
    const F y0 = V::Sub(y, V::Sub(V::ToFloat(j), t));
    const F z0 = V::Sub(z, V::Sub(V::ToFloat(k), t));

    // Which of the six simplices of the skewed cube holds the point; see the scalar code.
    const F a = V::CmpGe(x0, y0);
    const F b = V::CmpGe(y0, z0);
    const F c = V::CmpGe(x0, z0);
    const F ones = V::CastIF(V::Set1I(-1));
    const F i1 = V::And(a, c);
    const F j1 = V::AndNot(a, b);
    const F k1 = V::Xor(V::Or(b, c), ones);
    const F i2 = V::Or(a, c);
    const F j2 = V::Or(V::Xor(a, ones), b);
    const F k2 = V::Xor(V::And(b, c), ones);

    const I m255 = V::Set1I(255);
    I h[4];
    const I ii = V::AndI(i, m255), jj = V::AndI(j, m255), kk = V::AndI(k, m255);
    if constexpr (requires { V::kOwnHashes; })
        V::Hashes(ii, jj, kk, V::CastFI(i1), V::CastFI(j1), V::CastFI(k1), V::CastFI(i2),
                  V::CastFI(j2), V::CastFI(k2), h);
    else
        HashLanes<V>(ii, jj, kk, V::CastFI(i1), V::CastFI(j1), V::CastFI(k1), V::CastFI(i2),
                     V::CastFI(j2), V::CastFI(k2), h);

    // Corner by corner, so that few offsets are live at once; the sum keeps corner order.
    const F one = V::Set1(1.0f);
    F sum = CornerLanes<V>(h[0], x0, y0, z0);
    {
        const F g3 = V::Set1(kG3);
        const F x1 = V::Add(V::Sub(x0, V::And(i1, one)), g3);
        const F y1 = V::Add(V::Sub(y0, V::And(j1, one)), g3);
        const F z1 = V::Add(V::Sub(z0, V::And(k1, one)), g3);
        sum = V::Add(sum, CornerLanes<V>(h[1], x1, y1, z1));
    }
    {
        const F g3x2 = V::Set1(kG3x2);
        const F x2 = V::Add(V::Sub(x0, V::And(i2, one)), g3x2);
        const F y2 = V::Add(V::Sub(y0, V::And(j2, one)), g3x2);
        const F z2 = V::Add(V::Sub(z0, V::And(k2, one)), g3x2);
        sum = V::Add(sum, CornerLanes<V>(h[2], x2, y2, z2));
    }
    {
        const F g3x3 = V::Set1(kG3x3);
        const F x3 = V::Add(V::Sub(x0, one), g3x3);
        const F y3 = V::Add(V::Sub(y0, one), g3x3);
        const F z3 = V::Add(V::Sub(z0, one), g3x3);
        sum = V::Add(sum, CornerLanes<V>(h[3], x3, y3, z3));
    }
    return V::Mul(V::Set1(kScale), sum);
}

// The two batch shapes over whole lanes, with the ragged tail run through a padded block (lanes
// are independent, so padding cannot change the real results).
template <class V>
inline void BatchLanes(const float* x, const float* y, const float* z, float* out, size_t n) {
    constexpr size_t L = V::kLanes;
    size_t i = 0;
    for (; i + L <= n; i += L)
        V::Store(out + i, SimplexLanes<V>(V::Load(x + i), V::Load(y + i), V::Load(z + i)));
    if (i < n) {
        float bx[L] = {}, by[L] = {}, bz[L] = {}, bo[L];
        for (size_t l = 0; i + l < n; ++l) bx[l] = x[i + l], by[l] = y[i + l], bz[l] = z[i + l];
        V::Store(bo, SimplexLanes<V>(V::Load(bx), V::Load(by), V::Load(bz)));
        for (size_t l = 0; i + l < n; ++l) out[i + l] = bo[l];
    }
}

template <class V> inline void RowLanes(float x, float y, const float* z, float* out, size_t n) {
    constexpr size_t L = V::kLanes;
    const typename V::F vx = V::Set1(x);
    const typename V::F vy = V::Set1(y);
    size_t i = 0;
    for (; i + L <= n; i += L) V::Store(out + i, SimplexLanes<V>(vx, vy, V::Load(z + i)));
    if (i < n) {
        float bz[L] = {}, bo[L];
        for (size_t l = 0; i + l < n; ++l) bz[l] = z[i + l];
        V::Store(bo, SimplexLanes<V>(vx, vy, V::Load(bz)));
        for (size_t l = 0; i + l < n; ++l) out[i + l] = bo[l];
    }
}

} // namespace
} // namespace game::simplex
