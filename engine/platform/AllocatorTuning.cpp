#include "engine/platform/AllocatorTuning.h"

#include <cstdlib> // defines __GLIBC__ where glibc is the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"

namespace engine {

void TuneAllocatorForGraphics() {
    static bool done = false;
    if (done) return;
    done = true;
#if defined(__GLIBC__)
    // Blocks up to 32 MB (glibc's ceiling) come from the heap, and up to 256 MB of free heap top
    // is kept for the next frame rather than trimmed away.
    constexpr int kMmapThreshold = 32 << 20;
    constexpr int kTrimThreshold = 256 << 20;
    if (mallopt(M_MMAP_THRESHOLD, kMmapThreshold) != 1 ||
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold) != 1)
        Log::Info("Memory: the allocator keeps its own thresholds");
#endif
}

} // namespace engine
