#pragma once
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualControls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Texture.h"
#include "game/menus/PauseMenu.h"
#include "game/meshing/ChunkTemplate.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/world/BlockParticles.h"
#include "game/world/World.h"
#include "tests/support/GameFolderFixture.h"

inline constexpr float kPlayerStandOffset = 1.08f;

struct PlayerSceneOptions {
    glm::vec3 start{10.5f, kPlayerStandOffset + 0.02f, 10.5f};
    bool withWorld = false;
    bool withCamera = true;
    float floorTop = 0.0f;
};

// A headless scene with the player standing on a wide floor box whose top is at y = 0: the
// pause menu, the player object (character controller of the default size, PlayerController,
// PlayerIO with a closed inventory panel, a camera child) and, when asked, a small world of
// 32 x 32 x 32 cells for the landing bursts.
class PlayerScene : public GameFolderFixture {
  protected:
    void SetUp() override {
        GameFolderFixture::SetUp();
        engine::LayerMask::ResetNames();
        engine::Random::Game().InitState(7);
    }
    // A new scene for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    // How high above the ground the player's position is while it stands there.
    static constexpr float kStandOffset = kPlayerStandOffset;
    using Options = PlayerSceneOptions;

    void Build(const Options& o = {}) {
        scene->BeginDeferAwake();
        pause = scene->CreateObject("PauseMenu")->AddComponent<PauseMenu>();
        floor = Box("floor", {0, o.floorTop - 0.5f, 0}, {400, 1, 400});
        player = scene->CreateObject("Player");
        player->tag = "Player";
        player->transform().SetPosition(o.start);
        cc = player->AddComponent<engine::CharacterController>();
        pc = player->AddComponent<PlayerController>();
        io = player->AddComponent<PlayerIO>();
        inventory = scene->CreateObject("Inventory");
        inventory->SetActive(false);
        io->inventory = inventory->ref();
        if (o.withCamera) {
            camera = scene->CreateObject("Camera", &player->transform());
            camera->transform().localPosition = {0, 0.8f, 0};
            pc->cam = camera->ref();
        }
        if (o.withWorld) {
            SceneObject* wo = scene->CreateObject("World");
            world = wo->AddComponent<World>();
            world->worldWidth = 2;
            world->worldHeight = 2;
            world->fixedSeed = 1;
            world->player = player->ref();
            world->particles = MakeBlockParticlesTemplate();
            // Streaming builds the chunks the grid asks for, as in the game.
            world->chunk = MakeChunkTemplate();
            for (int i = 0; i < 35; ++i) {
                auto t = std::make_shared<engine::Texture>(4, 4);
                t->name = "block " + std::to_string(i + 1);
                world->particleTextures.push_back(t);
            }
        }
        scene->EndDeferAwake();
        if (world) world->CancelInvoke(); // no generation: the grid stays as the test writes it
    }

    using SceneObject = engine::SceneObject;

    engine::BoxCollider* Box(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        SceneObject* b = scene->CreateObject(name);
        b->transform().SetPosition(centre);
        auto* box = b->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    glm::vec3 Pos() const { return player->transform().position(); }
    // Runs until the player has stood on the ground for a few steps.
    void Settle() {
        RunFor(0.3);
        ASSERT_TRUE(pc->grounded());
    }
    // A key as the keyboard sends it: it counts from the next frame on.
    static void Key(const char* name, bool down) { engine::Input::SetKey(name, down); }
    static void Hold(const char* axis, float value) { engine::Input::HoldAxis(axis, value); }

    size_t Bursts() const {
        size_t n = 0;
        for (auto& o : scene->objects())
            if (!o->destroyed() && o->GetComponent<engine::ParticleBurst>()) ++n;
        return n;
    }

    PauseMenu* pause = nullptr;
    engine::BoxCollider* floor = nullptr;
    SceneObject* player = nullptr;
    engine::CharacterController* cc = nullptr;
    PlayerController* pc = nullptr;
    PlayerIO* io = nullptr;
    SceneObject* inventory = nullptr;
    SceneObject* camera = nullptr;
    World* world = nullptr;

  private:
};
