#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/InvokeScheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"

namespace engine {

// An object template: a factory that fills a freshly created object with its components, children
// and configuration. Instantiate runs it and only then wakes the object up, so the template's
// components see each other fully configured in Awake.
using ObjectTemplate = std::function<void(SceneObject&)>;

// The live scene: every scene object (those kept across loads included), the per-frame lifecycle,
// delayed calls, routines and the scene's systems. There is one current scene; Scene::Current()
// reaches it from anywhere on the main thread.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();
    static bool HasCurrent();

    std::string name;
    int buildIndex = -1;

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject* Instantiate(const ObjectTemplate& templ, const glm::vec3& position,
                             const glm::quat& rotation, Transform* parent = nullptr);
    // Removes the object (and its children) at the end of the frame, or after `delay` seconds.
    void Destroy(SceneObject* obj, float delay = 0.0f);
    void Destroy(Component* c);
    void KeepAcrossSceneLoads(SceneObject* obj);

    // First active object of that name, or nullptr.
    SceneObject* Find(std::string_view objName) const;
    // Any live object of that name, active or not (used by input scripts and UI events).
    SceneObject* FindAny(std::string_view objName) const;
    template <class T> T* FindComponentOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
    size_t liveObjectCount() const;

    // While deferred, newly added components wait for their Awake until EndDeferAwake, so that a
    // scene builder can wire all its objects together first.
    void BeginDeferAwake() { ++deferAwake_; }
    void EndDeferAwake();

    // Frame phases, in the order the loop runs them.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunTimers();
    void RunLateUpdate();
    void RunEndOfFrame();
    void RunApplicationQuit();
    // Destroys every object not kept across loads, with their OnDisable/OnDestroy, and resets the
    // systems; used before another scene is built.
    void UnloadForSceneLoad();

    InvokeScheduler& invokes() { return invokes_; }
    RoutineScheduler& routines() { return routines_; }

    template <class T> T* GetSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *p;
        systems_[std::type_index(typeid(T))] = std::move(p);
        systemOrder_.push_back(&ref);
        return ref;
    }

  private:
    friend class SceneObject;
    friend class Component;

    void WakeComponent(Component* c);    // Awake, then OnEnable if enabled
    void EnableComponent(Component* c);  // OnEnable + queue Start
    void DisableComponent(Component* c); // OnDisable
    void QueueStart(Component* c);
    void ObjectActivated(SceneObject* o);   // hierarchy became active
    void ObjectDeactivated(SceneObject* o); // hierarchy became inactive
    void DestroyNow(SceneObject* o);
    void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out);

    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<SceneObject> obj;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    int deferAwake_ = 0;
    InvokeScheduler invokes_;
    RoutineScheduler routines_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
};

// Shorthands for behaviour code.
inline SceneObject* Instantiate(const ObjectTemplate& t, const glm::vec3& p, const glm::quat& r,
                                Transform* parent = nullptr) {
    return Scene::Current().Instantiate(t, p, r, parent);
}
inline void Destroy(SceneObject* o, float delay = 0.0f) {
    if (o) Scene::Current().Destroy(o, delay);
}
inline void Destroy(Component* c) {
    if (c) Scene::Current().Destroy(c);
}

} // namespace engine
