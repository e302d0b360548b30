#include "engine/ui/FocusScope.h"

#include <algorithm>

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
    for (const Ref<FocusScope>& r : Enabled())
        if (const FocusScope* f = r.Get(); f && f->isActiveAndEnabled()) return true;
    return false;
}

} // namespace engine
