#pragma once
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

// A scene with one canvas on a 1280 x 720 screen, and helpers to put elements on it and to
// press the mouse or a finger on them.
class UiFixture : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Input::SetScreenSize({1280, 720});
        canvasObj = scene->CreateObject("Canvas");
        canvas = canvasObj->AddComponent<engine::Canvas>();
        scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    }

    // An image anchored at `at` (fractions of the parent), offset and sized in canvas units.
    engine::Image* AddImage(const char* name, glm::vec2 at, glm::vec2 offset, glm::vec2 size,
                            engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o =
            scene->CreateObject(name, &(parent ? parent : canvasObj)->transform());
        o->AddComponent<engine::RectTransform>()->Place(at, offset, size);
        return o->AddComponent<engine::Image>();
    }

    void Click(glm::vec2 down, glm::vec2 up) {
        engine::Input::SetMousePosition(down);
        engine::Input::SetMouseButton(0, true);
        Step();
        engine::Input::SetMousePosition(up);
        engine::Input::SetMouseButton(0, false);
        Step();
    }

    engine::SceneObject* canvasObj = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};
