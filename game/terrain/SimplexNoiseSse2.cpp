#include "game/terrain/SimplexInternals.h"

#if defined(GAME_TERRAIN_X86_NOISE)
#include "game/terrain/SimplexSse2Ops.h"

#include "game/terrain/SimplexKernel.h"

namespace game::simplex {

// N3Batch has already turned away null arrays and n == 0.
void BatchSse2(const float* x, const float* y, const float* z, float* out, size_t n) {
    BatchLanes<Sse2>(x, y, z, out, n);
}

void RowSse2(float x, float y, const float* z, float* out, size_t n) {
    RowLanes<Sse2>(x, y, z, out, n);
}

} // namespace game::simplex
#endif
