#pragma once
#include <cstddef>

namespace game {

// Three-dimensional simplex noise, results in about -1 .. 1.
//
// Skew 1/3, unskew 1/6, four corner contributions (0.6 - d^2)^4 * (gradient . d) where
// 0.6 - d^2 > 0, gradients chosen by the low four bits of the corner's hash the way improved
// gradient noise picks them, the classic 256-entry permutation repeated to 512, and the sum scaled
// by 32. Every step is 32-bit float in a fixed order, so the terrain built from it is the same on
// every machine and on every code path below.
//
// Defined for every input: non-finite inputs give 0, and huge ones give the same value on the
// scalar and the vector paths. Every function here is pure and safe to call from any thread.
float N3(float x, float y, float z);

// Which instruction set a call uses. Auto picks the fastest one this CPU has; the others exist so
// tests and benchmarks can pin a path. All paths give bit-identical results. (The scalar N3 has
// no AVX-512 form: pinned to Avx512 it runs its AVX2 form.)
enum class NoisePath { Auto, Portable, Sse2, Avx2, Avx512 };

bool NoisePathAvailable(NoisePath path);
// The path Auto resolves to on this machine.
NoisePath BestNoisePath();
const char* NoisePathName(NoisePath path);

// N3 on a pinned path, for tests and benchmarks; the plain N3 picks the fastest itself.
float N3(float x, float y, float z, NoisePath path);

// out[i] = N3(x[i], y[i], z[i]) for i < n. out may be one of the input arrays.
// An unavailable path falls back to the best available one (logged once).
void N3Batch(const float* x, const float* y, const float* z, float* out, size_t n,
             NoisePath path = NoisePath::Auto);

// out[i] = N3(x, y, z[i]) for i < n: a run of cells along z, as in one grid row. out may be z.
void N3Row(float x, float y, const float* z, float* out, size_t n,
           NoisePath path = NoisePath::Auto);

} // namespace game
