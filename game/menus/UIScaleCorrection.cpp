#include "game/menus/UIScaleCorrection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

using namespace engine;

void UIScaleCorrection::Awake() {
    // A scaler the scene chose (a screen with several canvases) is kept.
    if (canvas) return;
    if (CanvasScaler* s = sceneObject().scene().FindComponentOfType<CanvasScaler>())
        canvas = s->ref<CanvasScaler>();
}

void UIScaleCorrection::Update() {
    CanvasScaler* s = canvas.Get();
    if (!s) return;
    // A zero or negative divisor would make the interface vanish or turn inside out.
    if (!(dividend > 0.0f) || !std::isfinite(dividend)) {
        if (!warned_)
            Log::Warning("UIScaleCorrection on \"{}\": dividend {} is not a positive number; the "
                         "interface keeps its scale",
                         sceneObject().name, dividend);
        warned_ = true;
        return;
    }
    const glm::vec2 screen = Input::screenSize();
    s->scaleFactor = std::min(screen.x, screen.y) / dividend;
}
