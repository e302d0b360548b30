#pragma once
#include <string>

#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameFolderFixture.h"

// A scene in a folder of its own with an empty preference store, on a 1280 x 720 screen, and a
// way to press a named screen element as a player would.
class MenuFixture : public GameFolderFixture {
  protected:
    void SetUp() override {
        GameFolderFixture::SetUp();
        engine::Preferences::SetPath(dir_.path() / "preferences.json");
        engine::Preferences::DeleteAll();
        engine::Input::SetScreenSize({1280, 720});
    }
    void TearDown() override {
        engine::Preferences::DeleteAll();
        GameFolderFixture::TearDown();
    }

    engine::SceneObject* Find(const std::string& name) const {
        engine::SceneObject* o = scene->FindAny(name);
        EXPECT_TRUE(o) << "no object named " << name;
        return o;
    }
    bool Shown(const std::string& name) const {
        engine::SceneObject* o = Find(name);
        return o && o->activeInHierarchy();
    }

    // Presses and releases the mouse on the middle of a named element.
    void Click(const std::string& name) {
        engine::SceneObject* o = Find(name);
        if (!o) return;
        const glm::vec2 at = o->GetComponent<engine::RectTransform>()->screenRect().center();
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(0, true);
        Step();
        engine::Input::SetMouseButton(0, false);
        Step();
    }
    void PressKey(const std::string& key) {
        engine::Input::SetKey(key, true);
        Step();
        engine::Input::SetKey(key, false);
        Step();
    }
};
