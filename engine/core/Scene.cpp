/*
 * Takes components from Awake through OnEnable, Start and the per-frame callbacks to OnDestroy.
 * Flags on each component (awoken_, enabledCalled_, started_, removed_) record how far it has
 * come, so a repeated request does nothing. Destroy only marks and queues; RunEndOfFrame makes the
 * final callbacks and then drops the objects. The update passes skip a component until
 * RunPendingStarts has started it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// The scene constructed last. Current() dereferences it unchecked, so ask HasCurrent() first where
// there may be no scene.
Scene* g_current = nullptr;
}

Scene::Scene() {
    g_current = this;
}

Scene::~Scene() {
    // Tear down without callbacks: the process or the test is ending, not the scene's life.
    routines_.Clear();
    invokes_.Clear();
    // Links are cut in a pass of their own, so no transform still points at an object that the
    // clear below has already freed.
    for (auto& o : objects_) {
        o->removed_ = true;
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
    if (g_current == this) g_current = nullptr;
}

Scene& Scene::Current() {
    return *g_current;
}
bool Scene::HasCurrent() {
    return g_current != nullptr;
}

SceneObject* Scene::CreateObject(std::string objName, Transform* parent) {
    auto o = std::make_shared<SceneObject>(this, std::move(objName));
    SceneObject* raw = o.get();
    objects_.push_back(std::move(o));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    }
    raw->RefreshActive();
    return raw;
}

SceneObject* Scene::Instantiate(const ObjectTemplate& templ, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    // Holds back Awake while the template adds components, so that each one wakes with the object
    // complete and at its final position and rotation.
    BeginDeferAwake();
    SceneObject* o = CreateObject("", parent);
    if (templ) templ(*o);
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    EndDeferAwake();
    return o;
}

// Lists a parent before its children, which is also the order in which DestroyNow makes its
// callbacks.
void Scene::CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* c : o->transform_.children()) CollectSubtree(&c->sceneObject(), out);
}

void Scene::Destroy(SceneObject* obj, float delay) {
    if (!obj || obj->removed_) return;
    if (delay > 0.0f) {
        // The object stays unmarked until it is due: with a delay of 2 at time 10, RunTimers calls
        // Destroy again in the first frame at time 12 or later.
        delayedDestroys_.push_back({obj->ref(), Time::time + delay});
        return;
    }
    if (obj->destroyPending_) return;
    std::vector<SceneObject*> sub;
    CollectSubtree(obj, sub);
    // The whole subtree is marked at once, but only its root is queued, because DestroyNow
    // collects the subtree again.
    for (SceneObject* s : sub) s->destroyPending_ = true;
    destroyQueue_.push_back(obj->ref());
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyPending_ || c->removed_) return;
    c->destroyPending_ = true;
    componentDestroyQueue_.push_back(c->ref());
}

// The flag goes on the root because UnloadForSceneLoad looks only at roots and destroys whole
// subtrees.
void Scene::KeepAcrossSceneLoads(SceneObject* obj) {
    if (!obj) return;
    SceneObject* root = obj;
    while (root->transform_.parent()) root = &root->transform_.parent()->sceneObject();
    if (root != obj)
        Log::Warning("\"{}\" is kept across scene loads through its root \"{}\"", obj->name,
                     root->name);
    root->persistent_ = true;
}

// Of several objects with the same name, the one created first wins.
SceneObject* Scene::Find(std::string_view objName) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->name == objName) return o.get();
    return nullptr;
}

SceneObject* Scene::FindAny(std::string_view objName) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name == objName) return o.get();
    return nullptr;
}

size_t Scene::liveObjectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed(); }));
}

void Scene::EndDeferAwake() {
    if (deferAwake_ > 0) --deferAwake_;
    // Deferrals nest, so only the outermost end wakes the components.
    if (deferAwake_ > 0) return;
    // An Awake that instantiates something re-enters this function, which drains and clears the
    // same list. Hence the index and the fresh size at each step; awoken_ stops a second wake.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].Get();
        // A component whose object is inactive by now is dropped here and wakes when
        // ObjectActivated reaches it.
        if (c && !c->awoken_ && !c->removed_ && c->owner_->activeInHierarchy_) WakeComponent(c);
    }
    pendingAwake_.clear();
}

void Scene::WakeComponent(Component* c) {
    if (c->awoken_ || c->removed_) return;
    if (deferAwake_ > 0) {
        pendingAwake_.push_back(c->ref());
        return;
    }
    // Set before the call, so that an Awake which activates its own object cannot wake the
    // component again.
    c->awoken_ = true;
    c->Awake();
    // Checked after Awake, which may have disabled the component or deactivated its object.
    if (c->enabled_ && !c->removed_ && c->owner_->activeInHierarchy_) EnableComponent(c);
}

void Scene::EnableComponent(Component* c) {
    // enabledCalled_ keeps OnEnable and OnDisable strictly alternating, whichever path leads here.
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    c->OnEnable();
    QueueStart(c);
}

void Scene::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void Scene::QueueStart(Component* c) {
    // A component switched off and on again before its Start is queued only once.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c->ref());
}

void Scene::ObjectActivated(SceneObject* o) {
    o->everActive_ = true;
    // The size is read again at each step, so components added by an Awake or OnEnable are reached
    // too.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->removed_) continue;
        if (!c->awoken_)
            WakeComponent(c);
        else if (c->enabled_)
            EnableComponent(c);
    }
}

void Scene::ObjectDeactivated(SceneObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->removed_) continue;
        DisableComponent(c);
        c->OnDeactivatedInternal();
    }
}

void Scene::RunPendingStarts() {
    // Components created inside a Start get theirs in the same pass.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        std::vector<Ref<Component>> batch;
        // Starts queued by this batch land in the emptied list and run in the next round; what is
        // left after 64 rounds stays queued for the next call.
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared before the checks below, or a component skipped for being disabled could
            // never be queued again.
            c->startQueued_ = false;
            if (c->started_ || c->removed_ || c->destroyPending_) continue;
            if (!c->enabledCalled_) continue; // re-queued when it is enabled
            c->started_ = true;
            c->Start();
        }
    }
}

namespace {
template <class F> void ForEachRunning(std::vector<std::shared_ptr<SceneObject>>& objects, F&& f) {
    const size_t n = objects.size(); // objects created during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        SceneObject* o = objects[i].get();
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        auto& comps = o->components();
        const size_t m = comps.size();
        // The first bound leaves out components added during the pass; the second guards against
        // the list shrinking.
        for (size_t j = 0; j < m && j < comps.size(); ++j) {
            Component* c = comps[j].get();
            if (!c->enabled() || c->destroyed()) continue;
            f(c);
            // The callback may have deactivated or destroyed its own object, whose other
            // components must then not run.
            if (!o->activeInHierarchy() || o->destroyed()) break;
        }
    }
}
} // namespace

void Scene::RunFixedUpdate() {
    ForEachRunning(objects_, [](Component* c) {
        if (c->started_ && c->enabledCalled_) c->FixedUpdate();
    });
    for (SceneSystem* s : systemOrder_) s->FixedStep();
}

void Scene::RunUpdate() {
    ForEachRunning(objects_, [](Component* c) {
        if (c->started_ && c->enabledCalled_) c->Update();
    });
}

void Scene::RunTimers() {
    // Delayed calls and routines go before delayed destruction, so an object due this frame still
    // gets its last ones.
    invokes_.Fire(Time::time);
    routines_.Resume(Time::time, Time::unscaledTime, Time::frameCount);
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> due;
        std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
            if (!d.obj) return true;
            if (d.due <= Time::time) {
                due.push_back(d);
                return true;
            }
            return false;
        });
        for (auto& d : due) Destroy(d.obj.Get());
    }
}

void Scene::RunLateUpdate() {
    ForEachRunning(objects_, [](Component* c) {
        if (c->started_ && c->enabledCalled_) c->LateUpdate();
    });
}

void Scene::DestroyNow(SceneObject* root) {
    if (root->removed_) return;
    std::vector<SceneObject*> sub;
    CollectSubtree(root, sub);
    // The whole subtree is deactivated first, so an OnDestroy below finds no part of it still
    // active.
    for (SceneObject* o : sub)
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            ObjectDeactivated(o);
        }
    for (SceneObject* o : sub) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->removed_) continue;
            c->OnDeactivatedInternal();
            // Routines need no such call: RoutineScheduler drops one whose owner is gone or
            // destroyed.
            if (auto* b = dynamic_cast<Behaviour*>(c)) invokes_.Cancel(b);
            // OnDestroy pairs with Awake, so a component that never woke gets neither.
            if (c->awoken_) c->OnDestroy();
            c->removed_ = true;
        }
        o->removed_ = true;
    }
    // Only the link to the surviving parent is cut; links inside the subtree stay.
    if (Transform* p = root->transform_.parent_) {
        std::erase(p->children_, &root->transform_);
        root->transform_.parent_ = nullptr;
    }
}

void Scene::RunEndOfFrame() {
    for (SceneSystem* s : systemOrder_) s->EndOfFrame();
    // Destroying may queue more destruction (an OnDestroy destroying another object).
    for (int guard = 0; guard < 16; ++guard) {
        if (componentDestroyQueue_.empty() && destroyQueue_.empty()) break;
        std::vector<Ref<Component>> comps;
        // Swapped out first, since callbacks may queue more. Later rounds take those, and anything
        // left after the last round waits for the next frame.
        comps.swap(componentDestroyQueue_);
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || c->removed_) continue;
            SceneObject* o = c->owner_;
            DisableComponent(c);
            c->OnDeactivatedInternal();
            if (auto* b = dynamic_cast<Behaviour*>(c)) invokes_.Cancel(b);
            if (c->awoken_) c->OnDestroy();
            c->removed_ = true;
            // May free the component, so c must not be used after this.
            std::erase_if(o->components_, [c](auto& p) { return p.get() == c; });
        }
        std::vector<Ref<SceneObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& r : objs)
            if (SceneObject* o = r.Get()) DestroyNow(o);
    }
    // Objects are dropped only after the last round, so raw pointers held during the rounds stay
    // valid.
    std::erase_if(objects_, [](auto& o) { return o->removed_; });
}

void Scene::RunApplicationQuit() {
    // Inactive objects are told too, but not those created during the pass.
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        SceneObject* o = objects_[i].get();
        if (o->removed_) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (c->awoken_ && !c->removed_) c->OnApplicationQuit();
        }
    }
}

void Scene::UnloadForSceneLoad() {
    // Roots are gathered first because DestroyNow runs callbacks that may add to objects_.
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->removed_ && !o->transform_.parent_ && !o->persistent_) roots.push_back(o.get());
    for (SceneObject* r : roots) DestroyNow(r);
    std::erase_if(objects_, [](auto& o) { return o->removed_; });
    destroyQueue_.clear();
    delayedDestroys_.clear();
    // Handles of the objects just dropped now read as empty; starts still pending on kept objects
    // remain.
    std::erase_if(pendingStart_, [](auto& r) { return !r; });
    for (SceneSystem* s : systemOrder_) s->OnSceneUnload();
}

} // namespace engine
