#include "engine/ui/FocusScope.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Weak, as the canvases keep theirs: a scene torn down whole ends without disabling them.
std::vector<Ref<FocusScope>>& Enabled() {
    static std::vector<Ref<FocusScope>> v;
    return v;
}
} // namespace

void FocusScope::OnEnable() {
    std::erase_if(Enabled(), [](const Ref<FocusScope>& f) { return !f; });
    Enabled().push_back(ref<FocusScope>());
}

void FocusScope::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<FocusScope>& f) { return !f || f.Get() == this; });
}

bool FocusScope::AnyActive() {
    for (const Ref<FocusScope>& r : Enabled()) {
        const FocusScope* f = r.Get();
        if (!f || !f->isActiveAndEnabled()) continue;
        // A panel kept on a switched-off canvas (the consent panel once answered) is not up.
        for (const Transform* t = &f->transform(); t; t = t->parent())
            if (const Canvas* c = t->sceneObject().GetComponent<Canvas>()) {
                if (c->isActiveAndEnabled()) return true;
                break;
            }
    }
    return false;
}

} // namespace engine
