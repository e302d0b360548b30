#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class Scene;
class SceneObject;
struct TrackedObject;

// The physics of one scene: every collider, character controller and rigid body of the scene's
// objects, on a Bullet world. Created on first use for a scene and stepped after each pass of
// FixedUpdate: rigid bodies move, their objects follow, then trigger overlaps are reported.
// Transforms are read lazily: before every query and step the world compares each object's
// transform chain with what it last saw and moves only what changed.
class PhysicsWorld : public SceneSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of `scene`, created if it has none yet.
    static PhysicsWorld& Of(Scene& scene);

    void FixedStep() override;
    // Overlaps with colliders of the unloaded scene are dropped without exit reports.
    void OnSceneUnload() override;

    // Brings every collider up to date with its object's transform, its settings and its mesh.
    void SyncTransforms();

    struct RayQuery {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
        float maxDistance = 0.0f;              // may be infinite
        uint32_t layerMask = 0xFFFFFFFFu;
        bool hitTriggers = false;
        bool hitBackfaces = false;
        const Collider* ignore = nullptr;
        bool sync = true; // bring the world up to date first (skipped when just done)
    };
    bool Raycast(const RayQuery& query, RaycastHit& hit);
    // One hit per collider, nearest first.
    void RaycastAll(const RayQuery& query, std::vector<RaycastHit>& hits);

    // Colliders registered (enabled on active objects), whether or not they have a shape yet.
    size_t colliderCount() const;
    btDiscreteDynamicsWorld& bulletWorld();

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    struct Impl;

    void Add(Collider* c);
    void Remove(Collider* c, bool reportExits);
    void QueueDirty(Collider* c);
    void TriggerChanged(Collider* c, bool on);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void BodySettingsChanged(Rigidbody* rb);
    // A controller moved its own object: take the new pose without waiting for a sync.
    void ObjectMovedBy(SceneObject& obj);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
