#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class CollisionMesh;
class PhysicsWorld;
class Rigidbody;
struct TrackedObject;

enum class ColliderKind { Box, Capsule, Mesh, Controller };

// A physics shape on a scene object. It takes part in the scene's physics world while it is
// enabled and its object is active, and leaves it the moment either stops being true or it is
// destroyed. Its pose follows the object's transform; queries see the object's tag and layer as
// they are at the time of the query. A trigger collider is passed through by everything and
// reports overlaps instead (see Component::OnTriggerEnter).
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);

    // The rigid body that moves this collider, if any.
    Rigidbody* attachedRigidbody() const { return body_; }
    // Whether the collider is in the world now (enabled, active, and with a shape: an empty mesh
    // has none).
    bool inWorld() const;
    // World-space bounds as of the last update of the world; zero when not in the world.
    Bounds bounds() const;
    // The collider's layer for queries: its object's layer (an out-of-range layer counts as 0).
    int layer() const;

    virtual ColliderKind kind() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "Collider"; }

  protected:
    // Builds the Bullet shape for an object of world scale `scale`; may reuse `previous`, which
    // is out of the world when this is called. Null means nothing to collide with.
    virtual std::unique_ptr<btCollisionShape>
    CreateShape(const glm::vec3& scale, std::unique_ptr<btCollisionShape> previous) = 0;
    // Where the shape's origin sits in the object's own (unscaled) space.
    virtual glm::vec3 ShapeOffset() const { return glm::vec3(0.0f); }
    // Whether the shape keeps its scale when the object is scaled (else scale is baked in).
    virtual bool IgnoresScale() const { return false; }
    // Whether the shape stays upright whatever the object's rotation.
    virtual bool Upright() const { return false; }
    // The nearest hit of a ray given in the shape's own frame (unit direction). A ray starting
    // inside a solid shape reports nothing.
    virtual bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                              bool hitBackfaces, float& distance, glm::vec3& normal,
                              int& triangle) const = 0;
    // The mesh the shape was just built from, for shapes built from one: it can change without
    // a call here, so the world watches its version.
    virtual const CollisionMesh* SourceMesh() const { return nullptr; }

    // The shape settings changed: rebuild before the next query or step.
    void MarkShapeDirty();
    btCollisionShape* shape() const { return shape_.get(); }
    PhysicsWorld* world() const { return world_; }
    btCollisionObject* collisionObject() const { return live_; }
    // Pose of the shape's origin in the world as of the last update.
    const glm::vec3& shapePosition() const { return shapePos_; }
    const glm::quat& shapeRotation() const { return shapeRot_; }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* world_ = nullptr;
    TrackedObject* tracked_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // used while no rigid body moves the collider
    btCollisionObject* live_ = nullptr;         // what is in the Bullet world for it, if anything
    Rigidbody* body_ = nullptr;
    glm::vec3 shapeScale_{1.0f};
    glm::vec3 shapePos_{0.0f};
    glm::quat shapeRot_{1.0f, 0.0f, 0.0f, 0.0f};
    int slot_ = -1; // index in the world's collider list
    bool isTrigger_ = false;
    bool shapeDirty_ = true;
    bool queuedDirty_ = false;
    mutable bool warnedLayer_ = false;
};

} // namespace engine
