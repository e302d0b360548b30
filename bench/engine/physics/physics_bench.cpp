// Physics speed on chunk-like terrain: building a chunk's mesh collider (the grid shape alone,
// the whole rebuild through the world, and Bullet's own bounding-volume tree for comparison), a
// 5-unit ray cast into a 10 x 10 field of chunk colliders, and one character-controller move
// walking over that field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriangleGridShape.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;

// A surface chunk's collision mesh, as the chunk mesher makes it: every face of a solid block
// that meets air, wound so that it faces the air. Rolling ground (neighbouring columns differ by
// a block or two) under three trees, trunk and leaves; about 2,000 triangles.
std::shared_ptr<Mesh> SurfaceChunk(int seed) {
    auto ground = [&](int x, int z) {
        const float h = 6.0f + 2.5f * std::sin(0.5f * x + seed) * std::cos(0.4f * z + 0.7f * seed) +
                        1.2f * std::sin(0.9f * (x + z) + 2.0f * seed);
        return static_cast<int>(std::lround(h));
    };
    const glm::ivec2 trees[3] = {{3 + seed % 3, 4}, {11, 3 + seed % 4}, {7, 11}};
    auto solid = [&](int x, int y, int z) {
        if (y < 0 || y > 15) return y < 0;
        if (y < ground(x, z)) return true;
        for (const glm::ivec2& t : trees) {
            const int base = ground(t.x, t.y);
            if (x == t.x && z == t.y && y < base + 5) return true; // trunk
            const int dy = y - (base + 3);
            if (dy >= 0 && dy < 3 && std::abs(x - t.x) <= 2 - dy / 2 &&
                std::abs(z - t.y) <= 2 - dy / 2)
                return true; // leaves
        }
        return false;
    };
    std::vector<glm::vec3> v;
    std::vector<uint32_t> t;
    const glm::ivec3 dirs[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z) {
                if (!solid(x, y, z)) continue;
                for (const glm::ivec3& d : dirs) {
                    if (solid(x + d.x, y + d.y, z + d.z)) continue;
                    // The face's four corners, going round it; turned if they wind the wrong way.
                    const glm::vec3 n(d), c = glm::vec3(x, y, z) + 0.5f + 0.5f * n;
                    const glm::vec3 u = d.x != 0 ? glm::vec3(0, 0.5f, 0) : glm::vec3(0.5f, 0, 0);
                    const glm::vec3 w = glm::cross(n, u);
                    glm::vec3 q[4] = {c - u - w, c - u + w, c + u + w, c + u - w};
                    if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), n) < 0)
                        std::swap(q[1], q[3]);
                    const auto base = static_cast<uint32_t>(v.size());
                    v.insert(v.end(), q, q + 4);
                    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) t.push_back(base + i);
                }
            }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    return mesh;
}

void BM_GridShapeBuild(benchmark::State& state) {
    auto mesh = SurfaceChunk(1);
    engine::TriangleGridShape shape;
    for (auto _ : state) {
        shape.Build(mesh->vertices.data(), mesh->vertices.size(), mesh->triangles.data(),
                    mesh->triangles.size());
        benchmark::DoNotOptimize(shape.triangleCount());
    }
    state.counters["triangles"] = double(shape.triangleCount());
}
BENCHMARK(BM_GridShapeBuild)->Unit(benchmark::kMicrosecond);

// What a chunk rebuild costs the physics: the collider sees a new mesh version, rebuilds its
// shape and goes back into the broadphase.
void BM_MeshColliderRebuild(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Time::Reset();
    engine::Scene scene;
    auto mesh = SurfaceChunk(1);
    auto* mc = scene.CreateObject("chunk")->AddComponent<engine::MeshCollider>();
    mc->SetMesh(mesh);
    engine::Physics::SyncTransforms();
    for (auto _ : state) {
        mesh->MarkChanged();
        engine::Physics::SyncTransforms();
    }
    state.counters["triangles"] = double(mc->triangleCount());
}
BENCHMARK(BM_MeshColliderRebuild)->Unit(benchmark::kMicrosecond);

// For comparison only: Bullet's stock static mesh shape over the same triangles.
void BM_BulletBvhBuild(benchmark::State& state) {
    auto mesh = SurfaceChunk(1);
    for (auto _ : state) {
        btTriangleIndexVertexArray arrays(int(mesh->triangles.size() / 3),
                                          reinterpret_cast<int*>(mesh->triangles.data()),
                                          3 * sizeof(uint32_t), int(mesh->vertices.size()),
                                          &mesh->vertices[0].x, sizeof(glm::vec3));
        btBvhTriangleMeshShape shape(&arrays, true);
        benchmark::DoNotOptimize(&shape);
    }
}
BENCHMARK(BM_BulletBvhBuild)->Unit(benchmark::kMicrosecond);

// A scene of 10 x 10 surface chunks, four different surfaces among them.
struct Field {
    Field() {
        engine::Log::SetEnabled(false);
        engine::Time::Reset();
        scene = std::make_unique<engine::Scene>();
        std::shared_ptr<Mesh> meshes[4] = {SurfaceChunk(1), SurfaceChunk(2), SurfaceChunk(3),
                                           SurfaceChunk(4)};
        for (int cx = 0; cx < 10; ++cx)
            for (int cz = 0; cz < 10; ++cz) {
                engine::SceneObject* o = scene->CreateObject("chunk");
                o->transform().SetPosition({16.0f * cx, 0.0f, 16.0f * cz});
                o->AddComponent<engine::MeshCollider>()->SetMesh(meshes[(cx + 3 * cz) % 4]);
            }
        engine::Physics::SyncTransforms();
    }
    std::unique_ptr<engine::Scene> scene;
};

void BM_Raycast5In100Chunks(benchmark::State& state) {
    Field field;
    // Reach-length rays from eye height over the surface, mostly looking down and ahead.
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> across(2.0f, 158.0f), angle(0.0f, 6.2832f),
        pitch(0.15f, 1.3f);
    struct Ray {
        glm::vec3 o, d;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        const float x = across(rng), z = across(rng), a = angle(rng), p = pitch(rng);
        glm::vec3 o(x, 0, z);
        engine::RaycastHit ground;
        engine::Physics::Raycast(o + glm::vec3(0, 50, 0), {0, -1, 0}, ground);
        o.y = ground.point.y + 1.6f;
        rays.push_back({o, {std::cos(a) * std::cos(p), -std::sin(p), std::sin(a) * std::cos(p)}});
    }
    size_t i = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 1023];
        hits += engine::Physics::Raycast(r.o, r.d, hit, 5.0f);
    }
    state.counters["hit share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast5In100Chunks)->Unit(benchmark::kMicrosecond);

void BM_ControllerMoveOverChunks(benchmark::State& state) {
    Field field;
    engine::SceneObject* player = field.scene->CreateObject("player");
    player->transform().SetPosition({80.5f, 20.0f, 80.5f});
    auto* cc = player->AddComponent<engine::CharacterController>();
    engine::Time::deltaTime = 0.02f;
    for (int i = 0; i < 100; ++i) cc->Move({0, -0.3f, 0});
    // Walking at 6 units a second in fixed steps, pressed down as the player's walk is, turning
    // now and then; back to the middle when near the edge.
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> angle(0.0f, 6.2832f);
    float heading = 0.0f;
    size_t n = 0, grounded = 0;
    for (auto _ : state) {
        if ((n++ & 63) == 0) heading = angle(rng);
        const glm::vec3 walk(std::cos(heading) * 0.12f, -0.09f, std::sin(heading) * 0.12f);
        cc->Move(walk);
        grounded += cc->isGrounded();
        const glm::vec3 p = player->transform().position();
        if (p.x < 8 || p.x > 152 || p.z < 8 || p.z > 152 || p.y < -5) {
            state.PauseTiming();
            player->transform().SetPosition({80.5f, 20.0f, 80.5f});
            for (int i = 0; i < 100; ++i) cc->Move({0, -0.3f, 0});
            state.ResumeTiming();
        }
    }
    state.counters["grounded share"] = double(grounded) / double(state.iterations());
}
BENCHMARK(BM_ControllerMoveOverChunks)->Unit(benchmark::kMicrosecond);

} // namespace
