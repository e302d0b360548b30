#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Texture.h"
#include "game/meshing/Chunk.h"
#include "game/meshing/ChunkTemplate.h"
#include "game/world/BlockParticles.h"
#include "game/world/World.h"
#include "tests/support/GameFolderFixture.h"

// A world of 16-cell chunks, all air, in a scene and a folder of its own, with the game's burst
// template and one distinct texture per block id. The world component itself is switched off
// (no generation, no streaming): tests write the grid and make the chunks they need.
class EditWorld : public GameFolderFixture {
  protected:
    void SetUp() override {
        GameFolderFixture::SetUp();
        engine::LayerMask::ResetNames();
    }
    void Fresh() {
        TearDown();
        SetUp();
    }

    World* MakeWorld(int widthChunks = 2, int heightChunks = 2) {
        scene->BeginDeferAwake();
        worldObj = scene->CreateObject("World");
        world = worldObj->AddComponent<World>();
        world->worldWidth = widthChunks;
        world->worldHeight = heightChunks;
        world->fixedSeed = 1;
        world->particles = MakeBlockParticlesTemplate();
        for (int i = 0; i < 35; ++i) {
            auto t = std::make_shared<engine::Texture>(4, 4);
            t->name = "block " + std::to_string(i + 1);
            world->particleTextures.push_back(t);
        }
        scene->EndDeferAwake();
        world->CancelInvoke();
        world->SetEnabled(false);
        return world;
    }

    // The chunk at chunk coordinates `c`, registered with the world and started (meshed).
    Chunk* MakeChunk(glm::ivec3 c) {
        engine::SceneObject* o = scene->Instantiate(MakeChunkTemplate(), glm::vec3(c * 16),
                                                    glm::quat(1, 0, 0, 0), &worldObj->transform());
        Chunk* chunk = o->GetComponent<Chunk>();
        world->chunks[world->ChunkIndex(c.x, c.y, c.z)] = chunk->ref<Chunk>();
        Step();
        return chunk;
    }

    void Set(int x, int y, int z, BlockId b) { world->TrySetBlock(x, y, z, b); }
    BlockId Get(int x, int y, int z) const { return world->GetBlock(x, y, z); }

    struct Burst {
        glm::vec3 position;
        std::shared_ptr<engine::Texture> texture;
    };
    std::vector<Burst> Bursts() const {
        std::vector<Burst> out;
        for (auto& o : scene->objects()) {
            if (o->destroyed() || !o->GetComponent<engine::ParticleBurst>()) continue;
            auto* r = o->GetComponent<engine::MeshRenderer>();
            out.push_back(
                {o->transform().position(), r && r->material ? r->material->mainTexture : nullptr});
        }
        return out;
    }
    std::shared_ptr<engine::Texture> TextureOf(BlockId b) const {
        return world->particleTextures[static_cast<size_t>(b) - 1];
    }

    World* world = nullptr;
    engine::SceneObject* worldObj = nullptr;

  private:
};
