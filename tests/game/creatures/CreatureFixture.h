#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundEffectManager.h"
#include "game/creatures/EnemyAI.h"
#include "game/creatures/NewInventorySystem.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/TitleScreenManager.h"
#include "game/player/PlayerController.h"
#include "tests/support/GameFolderFixture.h"

// A headless scene for the creatures: a wide floor whose top is y = 0, the player singleton
// standing on it (its controller switched off, so it stays where a test puts it) with a full
// health bar, the sound-effect player with a clip for Hit and one for Die, and preferences in
// the test's own folder.
class CreatureScene : public GameFolderFixture {
  protected:
    using SceneObject = engine::SceneObject;
    using Type = SoundEffectManager::SoundEffectType;

    void SetUp() override {
        GameFolderFixture::SetUp();
        engine::Preferences::SetPath(dir_ / "preferences.json");
        engine::Preferences::DeleteAll(); // a table's next case starts from an empty store too
        engine::LayerMask::ResetNames();
        engine::Random::Game().InitState(7);

        scene->BeginDeferAwake();
        floor = Box("floor", {0, -0.5f, 0}, {400, 1, 400});
        player = scene->CreateObject("Player");
        player->tag = "Player";
        player->transform().SetPosition({0, 1.08f, 0});
        player->AddComponent<engine::CharacterController>();
        pc = player->AddComponent<PlayerController>();
        pc->SetEnabled(false);
        health = scene->CreateObject("HealthBar")->AddComponent<engine::Image>();
        health->SetFillAmount(1.0f);
        pc->HealthBar = health->ref<engine::Image>();
        PlayerController::instance = pc;

        SceneObject* effects = scene->CreateObject("SoundEffectManager");
        effectSource = effects->AddComponent<engine::AudioSource>();
        hitClip = Clip("hit");
        dieClip = Clip("die");
        effects->AddComponent<SoundEffectManager>()->soundEffects = {{Type::Hit, hitClip},
                                                                     {Type::Die, dieClip}};
        scene->EndDeferAwake();
    }

    engine::BoxCollider* Box(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        SceneObject* b = scene->CreateObject(name);
        b->transform().SetPosition(centre);
        auto* box = b->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // Long enough that every effect played during a test is still sounding at its end.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClip::FromSamples(name, std::vector<float>(44100 * 60), 1, 44100);
    }
    // The effects played so far, in order: each one-shot is counted when it starts.
    int EffectsPlayed() const { return effectSource->oneShotsPlaying(); }
    const engine::AudioClip* LastEffect() const { return effectSource->lastOneShot(); }

    // A creature made by `templ` standing at `at`; returns its EnemyAI (on the object "Creature"
    // below the holder the template makes).
    EnemyAI* Spawn(const engine::ObjectTemplate& templ, glm::vec3 at) {
        SceneObject* holder = engine::Instantiate(templ, at, glm::quat(1, 0, 0, 0));
        return holder->GetComponentInChildren<EnemyAI>();
    }
    static glm::vec3 Pos(const engine::Component* c) { return c->transform().position(); }
    void PutPlayer(glm::vec3 at) { player->transform().SetPosition(at); }

    engine::BoxCollider* floor = nullptr;
    SceneObject* player = nullptr;
    PlayerController* pc = nullptr;
    engine::Image* health = nullptr;
    engine::AudioSource* effectSource = nullptr;
    std::shared_ptr<engine::AudioClip> hitClip, dieClip;
};
