#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct ControllerHit;

// Something attached to a scene object. The scene calls the hooks in this order over an object's
// life: Awake (when the object is first active), OnEnable, Start (before the component's first
// Update or FixedUpdate, and only once it is enabled), then every frame FixedUpdate (zero or more
// times), Update and LateUpdate while it is enabled and its object is active; OnDisable when either
// stops being true; OnDestroy at the end of the frame in which it or its object was destroyed.
class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyPending_ || removed_; }

    template <class T = Component> Ref<T> ref() {
        auto self = shared_from_this();
        return Ref<T>(std::static_pointer_cast<T>(self));
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerHit(const ControllerHit&) {}

    // The class name used in log lines.
    virtual const char* TypeName() const { return "Component"; }

    // Called when the object stops being active or the component is destroyed; behaviours stop
    // their routines here.
    virtual void OnDeactivatedInternal() {}

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroyPending_ = false;
    bool removed_ = false;
};

} // namespace engine
