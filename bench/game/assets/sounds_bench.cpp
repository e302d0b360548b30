// Start-up cost of the game's sounds, and the cost of one streamed block of music (made in the
// frame that finds the stream's queue short).
#include <vector>

#include <benchmark/benchmark.h>

#include "game/assets/sounds/GameSounds.h"
#include "game/assets/sounds/MusicTrack.h"

namespace {

void BM_MakeGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        game::GameSounds s = game::MakeGameSounds();
        benchmark::DoNotOptimize(s.named.data());
    }
}
BENCHMARK(BM_MakeGameSounds)->Unit(benchmark::kMillisecond);

void BM_ComposeMusic(benchmark::State& state) {
    for (auto _ : state) {
        game::MusicTrack t(7);
        benchmark::DoNotOptimize(t.noteCount());
    }
}
BENCHMARK(BM_ComposeMusic)->Unit(benchmark::kMillisecond);

// A quarter second of stereo, at places of the piece with few and with many voices.
void BM_MusicBlock(benchmark::State& state) {
    const game::MusicTrack t(7);
    std::vector<float> out(static_cast<size_t>(game::MusicTrack::kRate / 4) * 2);
    const int64_t at = static_cast<int64_t>(state.range(0)) * game::MusicTrack::kRate;
    for (auto _ : state) {
        t.Render(at, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MusicBlock)->Arg(2)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace
