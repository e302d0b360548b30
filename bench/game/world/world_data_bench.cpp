// Saving and loading a 256x128x256 world: the grid is one run of bytes in the file, so both
// directions should cost about one copy of 8 MiB (compare with the plain copy below).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/world/WorldDataFile.h"

namespace {

WorldData BigWorld() {
    WorldData d;
    d.map = std::make_shared<BlockGrid>(256, 128, 256);
    for (size_t i = 0; i < d.map->cells.size(); ++i)
        d.map->cells[i] = static_cast<uint8_t>(i * 2654435761u >> 27);
    d.hotbar = std::make_shared<std::vector<uint8_t>>(
        std::vector<uint8_t>{5, 13, 14, 15, 5, 23, 24, 1, 2});
    d.gMode = GraphicsMode::Fancy;
    return d;
}

void BM_SerializeWorld(benchmark::State& state) {
    const WorldData d = BigWorld();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = SerializeWorldData(d);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(d.map->cells.size()));
}
BENCHMARK(BM_SerializeWorld)->Unit(benchmark::kMillisecond);

void BM_DeserializeWorld(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SerializeWorldData(BigWorld());
    for (auto _ : state) {
        std::optional<WorldData> d = DeserializeWorldData(bytes, {});
        if (!d) state.SkipWithError("the world did not load");
        benchmark::DoNotOptimize(d->map->cells.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (256 * 128 * 256));
}
BENCHMARK(BM_DeserializeWorld)->Unit(benchmark::kMillisecond);

// Resident memory figures of this process, in KiB, from /proc/self/status.
long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key)));
    return -1;
}

// The save to a file as the game makes it. "peakAddedKiB" is how far resident memory rose above
// what it was before the save (the peak is reset first): the grid goes to the file from where it
// lies, so this stays near the writer's small buffer instead of a second grid.
void BM_SaveWorldFile(benchmark::State& state) {
    const WorldData d = BigWorld();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bench-general-" + std::to_string(getpid()));
    long added = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the current size
        const long before = StatusKiB("VmRSS:");
        if (!SaveWorldDataFile(path, d)) state.SkipWithError("the world was not saved");
        added = std::max(added, StatusKiB("VmHWM:") - before);
    }
    std::filesystem::remove(path);
    state.counters["peakAddedKiB"] = static_cast<double>(added);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(d.map->cells.size()));
}
BENCHMARK(BM_SaveWorldFile)->Unit(benchmark::kMillisecond);

// The floor: copying the grid's bytes into a new buffer once.
void BM_CopyGrid(benchmark::State& state) {
    const WorldData d = BigWorld();
    for (auto _ : state) {
        std::vector<uint8_t> copy(d.map->cells.begin(), d.map->cells.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(d.map->cells.size()));
}
BENCHMARK(BM_CopyGrid)->Unit(benchmark::kMillisecond);

} // namespace
