#include "game/terrain/TerrainWorkers.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace game::terrain_workers {

int32_t ResolveThreads(int32_t requested, const char* stage) {
    if (requested < 0) {
        engine::Log::Warning("{}: thread count {} is negative; running single-threaded", stage,
                             requested);
        return 1;
    }
    if (requested > 0) return requested;
#if defined(__linux__)
    // The CPUs this process may run on, which under taskset or a container quota can be far fewer
    // than the machine has; more workers than that only take turns.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
#endif
    const unsigned hw = std::thread::hardware_concurrency();
    return hw == 0 ? 1 : static_cast<int32_t>(hw);
}

bool CheckGrid(const TerrainGrid& grid, const char* stage) {
    if (grid.Valid()) return true;
    engine::Log::Error("{}: invalid world grid (cells {}, extents {} x {} x {}); stage skipped",
                       stage, static_cast<const void*>(grid.cells), grid.width, grid.height,
                       grid.width);
    return false;
}

} // namespace game::terrain_workers
