#pragma once

namespace engine {

// A per-scene service that the frame loop drives (the physics world, the renderer). Systems are
// owned by the scene and live as long as it; a scene load calls OnSceneUnload before the new
// scene's objects are built.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // After every FixedUpdate pass.
    virtual void FixedStep() {}
    // After LateUpdate, once per frame.
    virtual void EndOfFrame() {}
    virtual void OnSceneUnload() {}
};

} // namespace engine
