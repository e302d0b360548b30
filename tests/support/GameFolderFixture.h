#pragma once
#include <filesystem>

#include "engine/io/Preferences.h"
#include "game/world/StartMode.h"
#include "game/world/World.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

// A fresh scene in a folder of its own: the world's start-up reads and writes its save file in the
// current folder, so every test gets an empty one.
class GameFolderFixture : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override {
        engine::Preferences::DeleteKey(start_mode::kStartModeKey);
        SceneFixture::TearDown();
        std::filesystem::current_path(old_);
    }

    // The start with the fixed delays, for tests of those timings; the quick start is the default.
    static void UseClassicStart() { start_mode::Store(StartMode::Classic); }

    TempDir dir_;
    std::filesystem::path old_;
};
