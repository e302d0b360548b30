#include "game/behaviours/UIScaleCorrection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScreenUnits.h"

using namespace engine;

void UIScaleCorrection::Awake() {
    // A scaler the scene named is kept; only a missing one is looked for.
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
    // The short side over the divisor, held to a thumb's size on a tablet (ScreenUnits.h).
    s->scaleFactor = UiUnitPixels(dividend);
}
