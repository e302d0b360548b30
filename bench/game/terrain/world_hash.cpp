// Prints a hash of the world the four generation stages make, for each seed and size asked, so
// that a change to the stages can be shown to leave every world as it was:
//   world_hash [--sizes 16x8,32x16,64x16] [--seeds 0,7,...] [--threads N]
// Sizes are in chunks of 16 cells (width x height). Each line: seed, cells, hash, stage times.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/terrain/DensityMask.h"
#include "game/terrain/TerrainGrid.h"
#include "game/terrain/TerrainStages.h"

namespace {

std::vector<int> Numbers(const char* list, char sep) {
    std::vector<int> out;
    for (const char* p = list; *p;) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) break;
        out.push_back(static_cast<int>(v));
        p = *end == sep || *end == ',' ? end + 1 : end;
        if (*end == '\0') break;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::string sizes = "16x8,32x16,64x16";
    std::string seeds = "0,1,7,42,99,256,1000,1234,4096,9999,12345,20000,31337,42424,50000,"
                        "65535,77777,88888,99998,99999";
    int threads = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--sizes"))
            sizes = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seeds"))
            seeds = argv[i + 1];
        else if (!std::strcmp(argv[i], "--threads"))
            threads = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "world_hash: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    const std::vector<int> dims = Numbers(sizes.c_str(), 'x');
    if (dims.empty() || dims.size() % 2 != 0) {
        std::fprintf(stderr, "world_hash: sizes are WIDTHxHEIGHT in chunks, comma-separated\n");
        return 2;
    }
    for (size_t d = 0; d + 1 < dims.size(); d += 2) {
        const int32_t w = dims[d] * 16, h = dims[d + 1] * 16;
        if (w <= 0 || h <= 0 || dims[d] > 64 || dims[d + 1] > 16) {
            std::fprintf(stderr, "world_hash: %d x %d chunks is no world size\n", dims[d],
                         dims[d + 1]);
            return 2;
        }
        std::vector<uint8_t> cells(static_cast<size_t>(w) * h * w);
        for (int seed : Numbers(seeds.c_str(), ',')) {
            std::fill(cells.begin(), cells.end(), 0);
            game::TerrainGrid grid{cells.data(), w, h};
            game::DensityMask dense;
            engine::Random random(seed);
            const std::clock_t cpu0 = std::clock();
            double ms[4];
            auto t = std::chrono::steady_clock::now();
            const auto lap = [&t](double& out) {
                const auto now = std::chrono::steady_clock::now();
                out = std::chrono::duration<double, std::milli>(now - t).count();
                t = now;
            };
            game::ShapeTerrain(grid, seed, dense, threads);
            lap(ms[0]);
            game::SpawnOres(grid, seed, dense, threads);
            lap(ms[1]);
            game::DigCaves(grid, seed, threads);
            lap(ms[2]);
            game::PlantVegetation(grid, seed, random);
            lap(ms[3]);
            // Process CPU over every thread: steadier than wall time on a busy machine.
            const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
            std::printf("seed %5d  %4d x %3d x %4d  %016llx  %7.1f ms (shaping %.1f, ores %.1f, "
                        "caves %.1f, planting %.1f; CPU %.1f ms)\n",
                        seed, w, h, w, static_cast<unsigned long long>(grid.Hash()),
                        ms[0] + ms[1] + ms[2] + ms[3], ms[0], ms[1], ms[2], ms[3], cpuMs);
            std::fflush(stdout);
        }
    }
    return 0;
}
