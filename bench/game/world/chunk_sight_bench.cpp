// The per-frame search for the chunks the eye can see, over the box a view distance of 6 takes
// (17 x 8 x 17 chunks): all open, which reaches every chunk in view, and a surface-like box whose
// lower half is solid apart from a few chunks with tunnels.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/world/ChunkSight.h"

namespace {

const ChunkSight::Box kBox{{0, 0, 0}, {16, 7, 16}};
const glm::vec3 kEye(8 * 16 + 8, 5 * 16 + 4, 8 * 16 + 8);

engine::Frustum View() {
    const glm::mat4 proj = glm::perspective(glm::radians(70.0f), 16.0f / 9.0f, 0.1f, 200.0f);
    const glm::mat4 view = glm::lookAt(kEye, kEye + glm::vec3(1, -0.3f, 0.4f), glm::vec3(0, 1, 0));
    return engine::Frustum(proj * view);
}

void SearchBench(benchmark::State& state, const std::vector<game::SideLinks>& links) {
    const engine::Frustum view = View();
    const auto at = [&](glm::ivec3 c) { return links[(c.x * 8 + c.y) * 17 + c.z]; };
    ChunkSight sight;
    for (auto _ : state) {
        sight.Search(kBox, 16, kEye, view, at);
        benchmark::DoNotOptimize(sight.Reached({9, 5, 9}));
    }
}

void BM_SightAllOpen(benchmark::State& state) {
    SearchBench(state, std::vector<game::SideLinks>(17 * 8 * 17, game::SideLinks::Open()));
}

void BM_SightSolidBelow(benchmark::State& state) {
    std::mt19937 rng(7);
    std::vector<game::SideLinks> links(17 * 8 * 17, game::SideLinks::Open());
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 5; ++y)
            for (int z = 0; z < 17; ++z) {
                game::SideLinks l;
                if (rng() % 8 == 0) l.from.fill(static_cast<uint8_t>(rng() & 0x3F));
                links[(x * 8 + y) * 17 + z] = l;
            }
    SearchBench(state, links);
}

BENCHMARK(BM_SightAllOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SightSolidBelow)->Unit(benchmark::kMicrosecond);

} // namespace
