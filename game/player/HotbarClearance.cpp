/*
 * Shifts a group of UI elements left to clear the touch buttons. Start records each element's x,
 * and Update sets that x plus the current shift every frame.
 */
#include "game/player/HotbarClearance.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScreenUnits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UserInterface.h"
#include "game/player/TouchButtons.h"

using namespace engine;

// With screen 800, width 400 and cluster 300, right is 600 and limit 470, so the result is -130. A
// cluster of 400 would ask for -230, but most stops it at -170.
float HotbarClearance::ShiftFor(float screenWidth, float width, float clusterWidth) {
    const float right = screenWidth * 0.5f + width * 0.5f;
    const float limit = screenWidth - clusterWidth - kGap;
    if (right <= limit) return 0.0f;
    const float most = kGap - (screenWidth * 0.5f - width * 0.5f); // left edge at kGap
    return std::max(limit - right, std::min(0.0f, most));
}

void HotbarClearance::Start() {
    for (const auto& e : elements) {
        const RectTransform* rt = e ? e->GetComponent<RectTransform>() : nullptr;
        // A missing element still gets an entry, keeping both lists aligned by index.
        baseX_.push_back(rt ? rt->offset().x : 0.0f);
    }
}

void HotbarClearance::Update() {
    float shift = 0.0f;
    if (UserInterface::Get().touchSeen()) {
        const float unit = UiUnitPixels();
        if (unit > 0.0f)
            shift = ShiftFor(Input::screenSize().x / unit, width, game::kRightClusterUnits);
    }
    for (size_t i = 0; i < elements.size() && i < baseX_.size(); ++i) {
        SceneObject* o = elements[i].Get();
        RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        glm::vec2 off = rt->offset();
        // Added to the recorded x, so shifts never accumulate and 0 restores the start position.
        off.x = baseX_[i] + shift;
        rt->SetOffset(off);
    }
}
