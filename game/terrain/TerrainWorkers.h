#pragma once
#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/terrain/TerrainGrid.h"

namespace game::terrain_workers {

// 0 means every CPU the process may run on; negative counts are a caller bug and run
// single-threaded.
int32_t ResolveThreads(int32_t requested, const char* stage);

// Logs and returns false for a grid no stage can work on.
bool CheckGrid(const TerrainGrid& grid, const char* stage);

// Wrapping 32-bit sums of coordinates, seed and offsets, so no seed can overflow into undefined
// behaviour; the result is converted to float before any division.
inline int32_t Sum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sum(int32_t a, int32_t b, int32_t c) {
    return Sum(Sum(a, b), c);
}
inline float SumF(int32_t a, int32_t b) {
    return static_cast<float>(Sum(a, b));
}
inline float SumF(int32_t a, int32_t b, int32_t c) {
    return static_cast<float>(Sum(a, b, c));
}

// Runs every x slab 0 .. count - 1 once. Each worker first calls makeWorker() for its own scratch
// state (a callable taking x) and then takes slabs from a shared counter. Slabs only touch their
// own cells, so which worker runs which slab cannot change the result.
template <class MakeWorker>
void ForEachSlab(int32_t count, int32_t threads, const char* stage, MakeWorker makeWorker) {
    std::atomic<int32_t> next{0};
    auto run = [&] {
        auto work = makeWorker();
        for (int32_t x = next.fetch_add(1); x < count; x = next.fetch_add(1)) work(x);
    };
    const int32_t helpers = (threads < count ? threads : count) - 1;
    std::vector<std::thread> pool;
    pool.reserve(helpers > 0 ? static_cast<size_t>(helpers) : 0);
    for (int32_t i = 0; i < helpers; ++i) {
        try {
            pool.emplace_back(run);
        } catch (const std::system_error& e) {
            engine::Log::Warning("{}: could not start worker thread ({}); continuing with {}",
                                 stage, e.what(), pool.size() + 1);
            break;
        }
    }
    run();
    for (auto& t : pool) t.join();
}

} // namespace game::terrain_workers
