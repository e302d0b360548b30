// The first build of a 256 x 128 x 256 world at view distance 6 (creating the chunks and their
// meshes, as the loading screen waits for them) and the visibility test on its kinds of chunk.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/loop/GameLoop.h"
#include "game/meshing/Chunk.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/World.h"

using namespace engine;

namespace {

struct GeneratedWorld {
    GeneratedWorld() {
        Log::SetEnabled(false);
        dir = std::filesystem::temp_directory_path() / "blockvale-bench-streaming";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        LaunchSettings::Get().worldWidth = 16;
        LaunchSettings::Get().worldHeight = 8;
        LaunchSettings::Get().seed = 4242;
        LaunchSettings::Get().viewDistance = 6.0f;
        RegisterGameScenes();
        Time::Reset();
        scene = std::make_unique<Scene>();
        loop = std::make_unique<GameLoop>(*scene);
        SceneManager::LoadNow(*scene, 2);
        world = World::currentWorld;
        // Up to the end of planting; the first build is what the benchmark does itself.
        while (Time::time < 2.7) loop->Frame(1.0f / 60.0f);
        world->CancelInvoke("GenerateStartChunks");
    }
    void ClearChunks() {
        for (auto& c : world->chunks)
            if (c) scene->Destroy(&c->sceneObject());
        scene->RunEndOfFrame();
    }
    std::filesystem::path dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<GameLoop> loop;
    World* world = nullptr;
};

GeneratedWorld& Shared() {
    static GeneratedWorld g;
    return g;
}

void BM_FirstBuild(benchmark::State& state) {
    GeneratedWorld& g = Shared();
    size_t chunks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.ClearChunks();
        state.ResumeTiming();
        g.world->GenerateChunksAroundPlayer();
        g.scene->RunPendingStarts(); // each chunk copies its cells and builds its meshes
        chunks = g.world->LiveChunkCount();
    }
    state.counters["chunks"] = static_cast<double>(chunks);
}
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void InvisibleOf(benchmark::State& state, int cx, int cy, int cz) {
    GeneratedWorld& g = Shared();
    bool r = false;
    for (auto _ : state) {
        r = g.world->InvisibleChunk(cx, cy, cz);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(r ? "invisible" : "visible");
}

// The floor chunk is solid stone and bedrock; the top layer is sky; the player's column crosses
// the surface.
void BM_InvisibleChunk_Buried(benchmark::State& s) {
    // Caves open many deep chunks; take the first one that is solid and closed all round.
    GeneratedWorld& g = Shared();
    World& w = *g.world;
    for (int cx = 1; cx < w.worldWidth - 1; ++cx)
        for (int cz = 1; cz < w.worldWidth - 1; ++cz)
            for (int cy = 0; cy < 3; ++cy)
                if (w.InvisibleChunk(cx, cy, cz) &&
                    w.GetBlock(cx * 16 + 8, cy * 16 + 8, cz * 16 + 8) != 0)
                    return InvisibleOf(s, cx, cy, cz);
    InvisibleOf(s, 8, 1, 8);
}
void BM_InvisibleChunk_Air(benchmark::State& s) {
    InvisibleOf(s, 8, 7, 8);
}
void BM_InvisibleChunk_Surface(benchmark::State& s) {
    GeneratedWorld& g = Shared();
    int cy = (g.world->worldBlockHeight() - 25) / 16;
    InvisibleOf(s, 8, cy, 8);
}
BENCHMARK(BM_InvisibleChunk_Buried);
BENCHMARK(BM_InvisibleChunk_Air);
BENCHMARK(BM_InvisibleChunk_Surface);

} // namespace
