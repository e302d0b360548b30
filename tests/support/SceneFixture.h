#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/GameLoop.h"
#include "game/state/GameState.h"

// A fresh scene and frame loop for each test, with the global state of the engine and the game
// back at its start values before and after, run at a fixed 1/60 s per frame as the headless game
// does.
class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::Reset();
        engine::Input::Reset();
        engine::SceneManager::Reset();
        engine::Application::ResetQuit();
        scene = std::make_unique<engine::Scene>();
        loop = std::make_unique<engine::GameLoop>(*scene);
    }
    void TearDown() override {
        loop.reset();
        scene.reset();
        GameState::Reset();
        engine::Application::ResetQuit();
    }

    // Runs `n` frames; returns false if the application quit on the way.
    bool Step(int n = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            if (!loop->Frame(dt)) return false;
        return true;
    }
    // Runs frames until `seconds` of game time have passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f) {
        double end = engine::Time::time + seconds;
        while (engine::Time::time + 1e-9 < end && loop->Frame(dt)) {
        }
    }

    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::GameLoop> loop;
};

// Collects log lines for the duration of a test.
class LogCapture {
  public:
    LogCapture() {
        id_ = engine::Log::AddListener([this](engine::LogLevel l, std::string_view m) {
            lines.push_back({l, std::string(m)});
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    bool Contains(std::string_view text) const {
        for (auto& [l, m] : lines)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (auto& [l, m] : lines) n += l == level;
        return n;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

  private:
    int id_;
};
