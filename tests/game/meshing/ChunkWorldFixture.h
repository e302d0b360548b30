#pragma once
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "game/meshing/Chunk.h"
#include "game/meshing/ChunkTemplate.h"
#include "game/world/World.h"
#include "tests/support/GameFolderFixture.h"

// A small all-air world of 16-cell chunks in a scene of its own, in a folder of its own (the
// world's start-up looks for its save file in the current folder), with no generation running.
class ChunkWorld : public GameFolderFixture {
  protected:
    // A new scene for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    World* MakeWorld(int widthChunks, int heightChunks, GraphicsMode mode = GraphicsMode::Fast) {
        scene->BeginDeferAwake();
        worldObj = scene->CreateObject("World");
        world = worldObj->AddComponent<World>();
        world->worldWidth = widthChunks;
        world->worldHeight = heightChunks;
        world->fixedSeed = 1;
        world->gMode = mode;
        scene->EndDeferAwake();
        world->CancelInvoke(); // the grid stays as the test writes it
        return world;
    }

    // Colours no two faces share, with alphas that must not reach the mesh.
    static void Paint(Chunk& c) {
        c.upFaceColor = {1.0f, 0.875f, 0.75f, 0.5f};
        c.downFaceColor = {0.25f, 0.375f, 0.5f, 0.5f};
        c.rightFaceColor = {0.5f, 0.5625f, 0.625f, 0.5f};
        c.leftFaceColor = {0.4375f, 0.375f, 0.3125f, 0.5f};
        c.frontFaceColor = {0.6875f, 0.75f, 0.8125f, 0.5f};
        c.backFaceColor = {0.625f, 0.5625f, 0.5f, 0.5f};
        c.shadeColor = {0.25f, 0.125f, 0.0625f, 0.5f};
    }
    static glm::vec4 Shaded(glm::vec4 c, const Chunk& ch) {
        return {c.x - ch.shadeColor.x, c.y - ch.shadeColor.y, c.z - ch.shadeColor.z, 1.0f};
    }
    static glm::vec4 Lit(glm::vec4 c) { return {c.x, c.y, c.z, 1.0f}; }

    // A chunk made from the game's template at chunk coordinates `c`, started (so meshed).
    Chunk* MakeChunk(glm::ivec3 c, bool start = true) {
        engine::SceneObject* o = scene->Instantiate(MakeChunkTemplate(), glm::vec3(c * 16),
                                                    glm::quat(1, 0, 0, 0), &worldObj->transform());
        Chunk* chunk = o->GetComponent<Chunk>();
        Paint(*chunk);
        if (start) Step();
        return chunk;
    }

    void Set(int x, int y, int z, BlockId b) { world->TrySetBlock(x, y, z, b); }
    void FillWorld(BlockId b) {
        std::fill(world->world->cells.begin(), world->world->cells.end(), b);
        world->GridRewritten();
    }

    World* world = nullptr;
    engine::SceneObject* worldObj = nullptr;

  private:
};

// A mesh read back quad by quad, checking on the way that every quad is two triangles over four
// vertices of its own in the order b, b+1, b+2 / b+3, b+2, b+1.
struct Quad {
    glm::vec3 p[4];
    glm::vec2 t[4];
    glm::vec4 colour;
    glm::vec3 Normal() const { return glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0])); }
    glm::vec3 Centre() const { return (p[0] + p[1] + p[2] + p[3]) * 0.25f; }
    glm::vec2 TileCorner() const { return glm::min(glm::min(t[0], t[1]), glm::min(t[2], t[3])); }
};

inline std::vector<Quad> QuadsOf(const engine::Mesh& m, bool withSurface = true) {
    std::vector<Quad> out;
    EXPECT_EQ(m.vertices.size() % 4, 0u);
    EXPECT_EQ(m.triangles.size(), m.vertices.size() / 4 * 6);
    if (withSurface) {
        EXPECT_EQ(m.uv.size(), m.vertices.size());
        EXPECT_EQ(m.colors.size(), m.vertices.size());
    }
    for (size_t q = 0; q * 4 < m.vertices.size() && q * 6 + 5 < m.triangles.size(); ++q) {
        const uint32_t b = static_cast<uint32_t>(q * 4);
        const uint32_t expect[6] = {b, b + 1, b + 2, b + 3, b + 2, b + 1};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(m.triangles[q * 6 + i], expect[i]) << "quad " << q;
        Quad quad;
        for (int i = 0; i < 4; ++i) {
            quad.p[i] = m.vertices[b + i];
            if (withSurface) quad.t[i] = m.uv[b + i];
        }
        if (withSurface) {
            quad.colour = m.colors[b];
            for (int i = 1; i < 4; ++i) EXPECT_EQ(m.colors[b + i], quad.colour) << "quad " << q;
        }
        out.push_back(quad);
    }
    return out;
}
