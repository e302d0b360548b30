/*
 * Keeps each object's cached activeInHierarchy_ in step with its own flag and its ancestors.
 * SetActive and a change of parent both lead to RefreshActive, which tells the scene of a change
 * and then walks down the children.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string n)
    : name(std::move(n)), scene_(scene), transform_(this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive();
}

void SceneObject::OnParentChanged() {
    RefreshActive();
}

void SceneObject::RefreshActive() {
    Transform* p = transform_.parent();
    bool want = activeSelf_ && !removed_ && (!p || p->sceneObject().activeInHierarchy_);
    if (want != activeInHierarchy_) {
        // Stored before the scene is told, so code run from the notification already reads the new
        // state.
        activeInHierarchy_ = want;
        if (want)
            scene_->ObjectActivated(this);
        else
            scene_->ObjectDeactivated(this);
    }
    // Copy: an OnEnable may re-parent or create children.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* c : kids) c->sceneObject().RefreshActive();
}

void SceneObject::Attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // On an inactive object the component is only stored here, not woken.
    if (activeInHierarchy_) scene_->WakeComponent(raw);
}

} // namespace engine
