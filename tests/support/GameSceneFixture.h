#pragma once
#include "engine/input/Input.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/World.h"
#include "tests/support/GameFolderFixture.h"

// The game's own scenes in a folder of their own, with the command line's settings cleared before
// and after each test (a test sets the ones it needs before loading) and no key left held.
class GameSceneFixture : public GameFolderFixture {
  protected:
    void SetUp() override {
        GameFolderFixture::SetUp();
        RegisterGameScenes();
    }
    void TearDown() override {
        engine::Input::Reset();
        GameFolderFixture::TearDown();
    }
    // Loads the game scene now; its world has woken.
    World* LoadGame() {
        engine::SceneManager::LoadNow(*scene, 2);
        return World::currentWorld;
    }
};
