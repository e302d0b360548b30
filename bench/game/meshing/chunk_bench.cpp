// Chunk rebuild speed on a generated world of the shipped height (64 x 128 x 64 cells): a full
// Regenerate (cell copy, both meshes, hand-over to the mesh objects and the collider) for a
// surface chunk, an all-air chunk and a checkerboard chunk where every cube shows six faces; the
// meshing loop alone and the mesh recalculation alone on the surface chunk; and the shadow test,
// as the single column walk and as the per-rebuild table that replaces it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/loop/GameLoop.h"
#include "game/meshing/Chunk.h"
#include "game/meshing/ChunkMeshBuilder.h"
#include "game/meshing/ChunkTemplate.h"
#include "game/meshing/ColumnShade.h"
#include "game/meshing/SideLinks.h"
#include "game/terrain/TerrainStages.h"
#include "game/world/World.h"

namespace {

constexpr int kSeed = 4242;

// One generated world with a few chunks, built once for every benchmark of the run.
struct Bench {
    std::filesystem::path dir, old;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::GameLoop> loop;
    World* world = nullptr;
    engine::SceneObject* worldObj = nullptr;
    Chunk* surface = nullptr;
    Chunk* air = nullptr;
    Chunk* checker = nullptr;
    glm::ivec3 surfaceChunk{0};

    Bench() {
        engine::Log::SetEnabled(false);
        old = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() / "blockvale-chunk-bench";
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir); // the world looks for its save file here
        scene = std::make_unique<engine::Scene>();
        loop = std::make_unique<engine::GameLoop>(*scene);
        scene->BeginDeferAwake();
        worldObj = scene->CreateObject("World");
        world = worldObj->AddComponent<World>();
        world->worldWidth = 4;
        world->worldHeight = 8;
        scene->EndDeferAwake();
        world->CancelInvoke();

        game::TerrainGrid g{world->world->cells.data(), world->world->width, world->world->height};
        game::DensityMask dense;
        game::ShapeTerrain(g, kSeed, dense, 1);
        game::SpawnOres(g, kSeed, dense, 1);
        game::DigCaves(g, kSeed, 1);
        engine::Random rng(kSeed);
        game::PlantVegetation(g, kSeed, rng);
        world->GridRewritten();

        // The surface chunk: of the column at (1, 1), the one with the most to draw.
        size_t best = 0;
        for (int cy = 0; cy < world->worldHeight; ++cy) {
            Chunk* c = Make({1, cy, 1});
            if (c->renderMesh()->vertices.size() > best) {
                best = c->renderMesh()->vertices.size();
                surface = c;
                surfaceChunk = {1, cy, 1};
            }
        }
        air = Make({2, world->worldHeight - 1, 2});
        // Every other cell a cube in chunk (3, 2, 3), its rim air: each cube shows all faces.
        for (int x = 47; x <= 64; ++x)
            for (int y = 31; y <= 48; ++y)
                for (int z = 47; z <= 64; ++z)
                    world->TrySetBlock(x, y, z,
                                       (x >= 48 && y >= 32 && z >= 48 && x < 64 && y < 48 &&
                                        z < 64 && ((x + y + z) & 1))
                                           ? 3
                                           : 0);
        checker = Make({3, 2, 3});
    }
    ~Bench() { std::filesystem::current_path(old); }

    Chunk* Make(glm::ivec3 c) {
        engine::SceneObject* o = scene->Instantiate(MakeChunkTemplate(), glm::vec3(c * 16),
                                                    glm::quat(1, 0, 0, 0), &worldObj->transform());
        loop->Frame(1.0f / 60.0f);
        return o->GetComponent<Chunk>();
    }
};

Bench& Get() {
    static Bench b;
    return b;
}

void Counters(benchmark::State& state, const Chunk& c) {
    state.counters["quads"] = static_cast<double>(c.renderMesh()->vertices.size() / 4);
    state.counters["collision_quads"] = static_cast<double>(c.collisionMesh()->vertices.size() / 4);
}

void RegenerateBench(benchmark::State& state, Chunk* c) {
    for (auto _ : state) {
        c->Regenerate();
        benchmark::DoNotOptimize(c->renderMesh().get());
    }
    Counters(state, *c);
}

void BM_RegenerateSurfaceChunk(benchmark::State& state) {
    RegenerateBench(state, Get().surface);
}
void BM_RegenerateAirChunk(benchmark::State& state) {
    RegenerateBench(state, Get().air);
}
void BM_RegenerateCheckerboardChunk(benchmark::State& state) {
    RegenerateBench(state, Get().checker);
}

// The loop over the cells with its see-through tests, shade table and list appends, on cells
// already copied: what Regenerate costs beyond copying and handing the lists over.
void BM_MeshingLoopSurfaceChunk(benchmark::State& state) {
    Bench& b = Get();
    game::ChunkMeshBuilder builder;
    CellCube map;
    builder.CopyCells(b.world->Cells(), b.surface->CellOrigin(), 16, map);
    std::vector<glm::vec3> verts, collVerts;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> tris, collTris;
    std::vector<glm::vec2> uv;
    game::QuadLists lists{verts, colors, tris, uv, collVerts, collTris};
    const Chunk& c = *b.surface;
    const game::FacePalette palette{{c.upFaceColor, c.downFaceColor, c.rightFaceColor,
                                     c.leftFaceColor, c.frontFaceColor, c.backFaceColor},
                                    c.shadeColor};
    for (auto _ : state) {
        verts.clear();
        colors.clear();
        tris.clear();
        uv.clear();
        collVerts.clear();
        collTris.clear();
        builder.BuildQuads(b.world->Cells(), b.world->gMode, palette, lists);
        benchmark::DoNotOptimize(verts.data());
    }
    state.counters["quads"] = static_cast<double>(verts.size() / 4);
}

// The engine's share of a rebuild: bounds, normals and tangents of both of the surface chunk's
// meshes, which the hand-over asks for.
void BM_MeshRecalculationSurfaceChunk(benchmark::State& state) {
    Bench& b = Get();
    engine::Mesh render = *b.surface->renderMesh(), collision = *b.surface->collisionMesh();
    for (auto _ : state) {
        for (engine::Mesh* m : {&collision, &render}) {
            m->RecalculateBounds();
            m->RecalculateNormals();
            m->RecalculateTangents();
        }
        benchmark::DoNotOptimize(render.tangents().data());
        benchmark::DoNotOptimize(collision.tangents().data());
    }
}

// The single column walk, for every cell of the surface chunk and its rim.
void BM_BlockIsShadedAt(benchmark::State& state) {
    Bench& b = Get();
    const glm::ivec3 o = b.surfaceChunk * 16 - 1;
    int64_t n = 0;
    for (auto _ : state) {
        int shaded = 0;
        for (int x = 0; x < 18; ++x)
            for (int y = 0; y < 18; ++y)
                for (int z = 0; z < 18; ++z)
                    shaded += b.world->BlockIsShadedAt(o.x + x, o.y + y, o.z + z);
        benchmark::DoNotOptimize(shaded);
        n += 18 * 18 * 18;
    }
    state.SetItemsProcessed(n);
}

// The per-rebuild table: measuring the columns, then the same questions.
void BM_ColumnShadeSurfaceChunk(benchmark::State& state) {
    Bench& b = Get();
    const glm::ivec3 o = b.surfaceChunk * 16 - 1;
    game::ColumnShade shade;
    int64_t n = 0;
    for (auto _ : state) {
        shade.Measure(b.world->Cells(), o, 18);
        int shaded = 0;
        for (int x = 0; x < 18; ++x)
            for (int y = 0; y < 18; ++y)
                for (int z = 0; z < 18; ++z) shaded += shade.ShadedAt(o.x + x, o.y + y, o.z + z);
        benchmark::DoNotOptimize(shaded);
        n += 18 * 18 * 18;
    }
    state.SetItemsProcessed(n);
}

} // namespace

// Which sides the surface chunk's open cells link, as every rebuild ends by working out.
void BM_SideLinksSurfaceChunk(benchmark::State& state) {
    const Chunk& c = *Get().surface;
    for (auto _ : state) benchmark::DoNotOptimize(game::SideLinksOf(c.map, GraphicsMode::Fast));
}

BENCHMARK(BM_RegenerateSurfaceChunk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshingLoopSurfaceChunk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshRecalculationSurfaceChunk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegenerateAirChunk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegenerateCheckerboardChunk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockIsShadedAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnShadeSurfaceChunk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SideLinksSurfaceChunk)->Unit(benchmark::kMicrosecond);
