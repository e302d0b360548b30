#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// Moves its object by simulation: gravity, contacts with other colliders, velocity. Its shape is
// the first box or capsule collider on the same object; without one it stays where it is (and
// says so once). After each fixed step the object's transform is set to the body's pose; moving
// the transform by hand teleports the body. A kinematic body is moved only by its transform and
// pushes dynamic bodies out of its way.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    // Keeps the body from turning (a falling block lands flat).
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);

    // The collider that gives the body its shape, once it is simulated.
    Collider* shapeCollider() const { return collider_; }

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "Rigidbody"; }

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    Collider* collider_ = nullptr;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    bool warnedNoShape_ = false;
    // Kept while no Bullet body exists, so that a velocity set early is not lost.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

} // namespace engine
