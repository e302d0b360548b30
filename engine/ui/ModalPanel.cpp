#include "engine/ui/ModalPanel.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Kept by the panels themselves, so the per-step question does not search the scene. Weak, since
// a scene torn down whole ends without disabling its components.
std::vector<Ref<ModalPanel>>& Enabled() {
    static std::vector<Ref<ModalPanel>> v;
    return v;
}

template <class Pred> bool Any(Pred pred) {
    for (const Ref<ModalPanel>& r : Enabled())
        if (const ModalPanel* p = r.Get(); p && p->showing() && pred(*p)) return true;
    return false;
}

} // namespace

bool ModalPanel::showing() const {
    if (destroyed() || !isActiveAndEnabled()) return false;
    const Canvas* c = sceneObject().GetComponent<Canvas>();
    return !c || c->enabled();
}

bool ModalPanel::AnyShowing() {
    return Any([](const ModalPanel&) { return true; });
}

bool ModalPanel::AnyPausingWorld() {
    return Any([](const ModalPanel& p) { return p.pausesWorld; });
}

void ModalPanel::OnEnable() {
    std::erase_if(Enabled(), [](const Ref<ModalPanel>& p) { return !p; });
    Enabled().push_back(ref<ModalPanel>());
}

void ModalPanel::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<ModalPanel>& p) { return !p || p.Get() == this; });
}

} // namespace engine
