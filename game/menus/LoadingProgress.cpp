#include "game/menus/LoadingProgress.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/world/World.h"

using namespace engine;

float LoadingProgress::StageShare(std::string_view stage) {
    struct Mark {
        std::string_view stage;
        float share;
    };
    // About where the time goes on a phone: the ores and the chunks' first build take longest.
    static constexpr Mark kMarks[] = {{"Generating World", 0.10f}, {"Loading World", 0.20f},
                                      {"Spawning Ores", 0.25f},    {"Digging", 0.45f},
                                      {"Planting", 0.55f},         {"Building Terrain", 0.65f}};
    for (const Mark& m : kMarks)
        if (m.stage == stage) return m.share;
    return 0.0f;
}

void LoadingProgress::Update() {
    Image* bar = fill.Get();
    const World* w = World::currentWorld;
    if (!bar || !w) return;
    float target = 1.0f;
    if (!w->worldInitialized) {
        // Creeps most of the way to the next mark and waits there.
        const float at = StageShare(w->loadingStage());
        target = at + 0.09f;
    }
    const float step = std::min(1.0f, Time::unscaledDeltaTime * 1.5f);
    shown_ = std::max(shown_, shown_ + (target - shown_) * step);
    if (w->worldInitialized && shown_ > 0.99f) shown_ = 1.0f;
    bar->SetFillAmount(std::clamp(shown_, 0.0f, 1.0f));
}
