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

namespace {
// Kept by the canvases themselves, so a frame's drawing does not search the whole scene. Weak,
// since a scene torn down whole ends without disabling its components.
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> v;
    return v;
}
} // namespace

void Canvas::OnEnable() {
    UserInterface::EnsureRouted();
    std::erase_if(Enabled(), [](const Ref<Canvas>& c) { return !c; });
    Enabled().push_back(ref<Canvas>());
}

void Canvas::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

UiRect Canvas::ScreenRect() {
    return UiRect{{0.0f, 0.0f}, Input::screenSize()};
}

std::vector<Canvas*> Canvas::Active(const Scene& scene) {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : Enabled()) {
        Canvas* c = r.Get();
        if (!c) continue;
        const SceneObject& o = c->sceneObject();
        if (&o.scene() != &scene || o.destroyed() || !c->isActiveAndEnabled()) continue;
        // A canvas below another canvas is drawn as part of the outer one.
        bool nested = false;
        for (Transform* p = o.transform().parent(); p && !nested; p = p->parent())
            nested = p->sceneObject().GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

} // namespace engine
