#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UserInterface.h"

namespace engine {

float Canvas::scaleFactor() const {
    const CanvasScaler* s = sceneObject().GetComponent<CanvasScaler>();
    if (!s || !(s->scaleFactor > 1e-4f)) return 1.0f;
    return s->scaleFactor;
}

void Canvas::OnEnable() {
    UserInterface::EnsureRouted();
}

UiRect Canvas::ScreenRect() {
    return UiRect{{0.0f, 0.0f}, Input::screenSize()};
}

std::vector<Canvas*> Canvas::Active(const Scene& scene) {
    std::vector<Canvas*> out;
    for (auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        // A canvas below another canvas is drawn as part of the outer one.
        Transform* p = o->transform().parent();
        bool nested = false;
        for (; p && !nested; p = p->parent())
            nested = p->sceneObject().GetComponent<Canvas>() != nullptr;
        if (nested) continue;
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

} // namespace engine
