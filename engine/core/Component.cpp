/*
 * Switches a component on and off and reports whether it is in effect.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Until the component is awoken on an active object, only the flag changes and the scene is
    // not told.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_ || removed_) return;
    if (on)
        owner_->scene().EnableComponent(this);
    else
        owner_->scene().DisableComponent(this);
}

} // namespace engine
