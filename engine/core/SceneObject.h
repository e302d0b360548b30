/*
 * Declares the scene object, which owns its components and embeds its transform. Components enter
 * through AddComponent and Attach, and the lookup templates search them by dynamic type, on this
 * object or along the Transform links to children and parents. Lookups return plain pointers that
 * own nothing and skip components marked removed. Scene, Transform and Component are friends
 * because they share the private state behind activation and removal.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object of the scene: a name, a tag, a layer (0 to 31), an active flag, a transform in a
// parent/child hierarchy, and its components. Create objects through Scene::CreateObject or
// Instantiate; remove them with Destroy. Hold them across frames as Ref<SceneObject>.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Scene* scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // True from the moment destruction is pending, although only removed_ makes RefreshActive turn
    // the object inactive.
    bool destroyed() const { return destroyPending_ || removed_; }

    // Needs the object to be held by a shared_ptr already; shared_from_this throws otherwise.
    Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }

    // On an active object, Attach hands the component to the scene for waking before this returns.
    // Settings that Awake reads must therefore go in as constructor arguments, or be made while
    // the object is inactive or Awake is deferred.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // The cast also matches classes derived from T, so asking for a base type gives the first fit
    // in the order of attachment.
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first: this object, then each child's subtree in order. Inactive objects are skipped
    // unless `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->sceneObject().template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts at this object, not at its parent, and takes no account of active flags.
    template <class T> T* GetComponentInParent() {
        for (SceneObject* o = this; o;
             o = o->transform_.parent() ? &o->transform_.parent()->sceneObject() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Kept alive across scene loads (only meaningful for objects without a parent).
    bool persistent() const { return persistent_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    // Appends to one shared vector in the same depth-first order as GetComponentInChildren. An
    // inactive object cuts off its whole subtree unless includeInactive is set.
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->sceneObject().template CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::shared_ptr<Component> c);
    void OnParentChanged();
    void RefreshActive();

    Scene* scene_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Cached result of RefreshActive. It starts false while activeSelf_ starts true, so the first
    // refresh under an active parent, or with none, counts as an activation.
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool removed_ = false;
    bool persistent_ = false;
    bool everActive_ = false;
};

} // namespace engine
