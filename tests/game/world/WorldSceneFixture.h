#pragma once
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/menus/TitleScreenManager.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/World.h"
#include "tests/support/GameFolderFixture.h"

// A game scene in a folder of its own, so each test has its own save file.
class WorldSceneFixture : public GameFolderFixture {
  protected:
    void SetUp() override {
        GameFolderFixture::SetUp();
        LaunchSettings::Get().worldWidth = 2;
        LaunchSettings::Get().worldHeight = 2;
        LaunchSettings::Get().seed = 77;
        UseClassicStart(); // the tests of the world follow the start's fixed timings
        RegisterGameScenes();
    }
    World* LoadGame() {
        engine::SceneManager::LoadNow(*scene, 2);
        return World::currentWorld;
    }
    // Ends the run as the player would: quit handlers run and the world is saved. Returns the
    // code the process would end with.
    int Quit() {
        engine::Application::Quit();
        Step();
        const int code = engine::Application::exitCode();
        engine::Application::ResetQuit();
        return code;
    }
    // A fresh process: new scene and frame loop, the same folder.
    World* Restart() {
        loop.reset();
        scene.reset();
        engine::Time::Reset();
        scene = std::make_unique<engine::Scene>();
        loop = std::make_unique<engine::GameLoop>(*scene);
        return LoadGame();
    }
};
