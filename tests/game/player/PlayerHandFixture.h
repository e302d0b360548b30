#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "game/menus/PauseMenu.h"
#include "game/meshing/Chunk.h"
#include "game/meshing/ChunkTemplate.h"
#include "game/player/AddReticule.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/player/PlayerLinks.h"
#include "game/scenes/PlayerReticles.h"
#include "game/world/World.h"
#include "tests/support/GameFolderFixture.h"

// Stands in for everything the player reaches outside itself, and remembers what was asked.
struct RecordingLinks : PlayerLinks {
    struct Clip {
        std::string name;
        float volume, pitch;
    };
    bool adFacade = false;
    int interstitials = 0;
    std::vector<Clip> clips;
    int pickSounds = 0, deathSounds = 0;
    std::vector<SpawnObjectIdentity> items;
    std::vector<std::string> collected;
    std::vector<std::string> struck;

    bool AdFacadePresent() override { return adFacade; }
    void ShowInterstitial() override { ++interstitials; }
    void PlayClip(const std::string& n, float v, float p) override { clips.push_back({n, v, p}); }
    void PlayPickSound() override { ++pickSounds; }
    void PlayDeathSound() override { ++deathSounds; }
    void AddCollectedItem(SpawnObjectIdentity kind) override { items.push_back(kind); }
    void Collect(std::string_view counter) override { collected.emplace_back(counter); }
    void StrikeEnemy(engine::SceneObject& enemy) override { struck.push_back(enemy.name); }
};

// A headless game scene for the player's hand: an all-air world of 16-cell chunks that the test
// writes and meshes itself (no generation, no streaming), a separate main camera the test aims,
// and the player (flying, so it stays where it is put, out of the camera's way unless moved)
// with PlayerController, PlayerIO, the game's break reticle and placement probe, a closed block
// inventory panel and a closed collected-items panel. Block b sounds as "b<b>" + variant.
class PlayerHandScene : public GameFolderFixture {
  protected:
    void SetUp() override {
        GameFolderFixture::SetUp();
        engine::LayerMask::ResetNames();
        engine::Random::Game().InitState(7);
        links = RecordingLinks{};
        PlayerLinks::Install(&links);
    }
    void TearDown() override {
        PlayerLinks::Install(nullptr);
        GameFolderFixture::TearDown();
    }
    // A new scene for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    using SceneObject = engine::SceneObject;
    static constexpr glm::vec3 kPlayerAway{28.5f, 28.0f, 28.5f};

    // `configure` runs before the first frame, so before the behaviours start.
    void Build(int widthChunks = 2, int heightChunks = 2,
               const std::function<void()>& configure = {}) {
        scene->BeginDeferAwake();
        pause = scene->CreateObject("PauseMenu")->AddComponent<PauseMenu>();
        worldObj = scene->CreateObject("World");
        world = worldObj->AddComponent<World>();
        world->worldWidth = widthChunks;
        world->worldHeight = heightChunks;
        world->fixedSeed = 1;
        world->chunk = MakeChunkTemplate();

        cameraObj = scene->CreateObject("Main Camera");
        cameraObj->tag = "MainCamera";
        camera = cameraObj->AddComponent<engine::Camera>();

        player = scene->CreateObject("Player");
        player->tag = "Player";
        player->transform().SetPosition(kPlayerAway);
        player->AddComponent<engine::CharacterController>();
        pc = player->AddComponent<PlayerController>();
        // The controller turns its own head; the test aims the main camera by hand.
        pc->cam = scene->CreateObject("Head", &player->transform())->ref();
        io = player->AddComponent<PlayerIO>();
        for (int b = 1; b <= 35; ++b) io->blockSounds.push_back("b" + std::to_string(b));
        inventory = scene->CreateObject("Inventory");
        inventory->SetActive(false);
        io->inventory = inventory->ref();
        collectedPanel = scene->CreateObject("CollectedItems");
        collectedPanel->SetActive(false);
        io->inventory_new = collectedPanel->ref();
        AddPlayerReticles(*scene, *io);
        scene->EndDeferAwake();
        world->CancelInvoke();
        world->SetEnabled(false);
        pc->FlyingMode();
        if (configure) configure();
        Step();
    }

    // A hand whose animator has an idle state and a swing "AxeAnimation" of `swingLength`
    // seconds, switched off as the game scene starts it.
    engine::Animator* AddAxe(float swingLength = 0.5f) {
        SceneObject* hand = scene->CreateObject("Hand");
        auto* a = hand->AddComponent<engine::Animator>();
        auto idle = std::make_shared<engine::AnimationClip>();
        idle->name = "Idle";
        idle->loop = true;
        auto swing = std::make_shared<engine::AnimationClip>();
        swing->name = "AxeAnimation";
        swing->length = swingLength;
        a->AddState("Idle", idle);
        a->AddState("AxeAnimation", swing);
        a->SetEnabled(false);
        pc->HitAnimator = a->ref<engine::Animator>();
        return a;
    }

    // The chunk at chunk coordinates `c`, registered with the world and meshed.
    Chunk* MakeChunk(glm::ivec3 c) {
        Chunk* chunk = world->CreateChunk(c.x, c.y, c.z);
        Step();
        return chunk;
    }
    Chunk* ChunkAt(glm::ivec3 c) const {
        return world->ChunkExistsAt(c.x, c.y, c.z)
                   ? world->chunks[world->ChunkIndex(c.x, c.y, c.z)].Get()
                   : nullptr;
    }

    void Set(glm::ivec3 c, BlockId b) { world->TrySetBlock(c.x, c.y, c.z, b); }
    BlockId Get(glm::ivec3 c) const { return world->GetBlock(c.x, c.y, c.z); }

    static glm::vec3 Centre(glm::ivec3 c) {
        return {static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f,
                static_cast<float>(c.z) - 0.5f};
    }
    // The camera `height` above the top face of cell `c`, looking straight down at it.
    void LookDownAt(glm::ivec3 c, float height = 2.0f) {
        cameraObj->transform().SetPosition(Centre(c) + glm::vec3(0.0f, 0.5f + height, 0.0f));
        cameraObj->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    }
    void LookUpAtTheSky() {
        cameraObj->transform().SetPosition({16.0f, 30.0f, 16.0f});
        cameraObj->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    }

    // A press and release of a mouse button, a frame each.
    void Click(int button) {
        engine::Input::SetMouseButton(button, true);
        Step();
        engine::Input::SetMouseButton(button, false);
        Step();
    }
    void Wheel(float dy) {
        engine::Input::AddScroll(dy);
        Step();
    }
    void Key(const char* name) {
        engine::Input::SetKey(name, true);
        Step();
        engine::Input::SetKey(name, false);
        Step();
    }

    std::vector<std::string> ClipNames() const {
        std::vector<std::string> out;
        for (auto& c : links.clips) out.push_back(c.name);
        return out;
    }

    RecordingLinks links;
    PauseMenu* pause = nullptr;
    SceneObject* worldObj = nullptr;
    World* world = nullptr;
    SceneObject* cameraObj = nullptr;
    engine::Camera* camera = nullptr;
    SceneObject* player = nullptr;
    PlayerController* pc = nullptr;
    PlayerIO* io = nullptr;
    SceneObject* inventory = nullptr;
    SceneObject* collectedPanel = nullptr;
};
