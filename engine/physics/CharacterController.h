#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerHit.h"

namespace engine {

// An upright capsule moved by Move: the move is resolved against the solid colliders around it
// by sweeping the capsule (collide and slide), stepping up onto ledges no higher than
// `stepOffset` and keeping `skinWidth` away from what it touches. Surfaces steeper than
// `slopeLimit` are walls to walk into, not floors to climb; the controller slides down them. Each
// collider touched during a move is reported once, after the move, to OnControllerHit of
// the behaviours on the controller's own object. The capsule is also a collider of its own that
// ray casts and triggers see; while the controller is disabled nothing sees it and Move does
// nothing. The object's rotation turns `center` but never tilts the capsule, and scale is not
// applied.
class CharacterController : public Collider {
  public:
    float slopeLimit = 45.0f; // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    float height() const { return height_; }
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // Moves by `motion` (world units) as far as the colliders allow.
    CollisionFlags Move(const glm::vec3& motion);

    // The last move touched something below the capsule.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The last move's actual displacement divided by the frame time.
    const glm::vec3& velocity() const { return velocity_; }

    ColliderKind kind() const override { return ColliderKind::Controller; }
    const char* TypeName() const override { return "CharacterController"; }

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale,
                                                  std::unique_ptr<btCollisionShape>) override;
    glm::vec3 ShapeOffset() const override { return center_; }
    bool IgnoresScale() const override { return true; }
    bool Upright() const override { return true; }
    bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, bool,
                      float& distance, glm::vec3& normal, int& triangle) const override;

  private:
    float height_ = 2.0f;
    float radius_ = 0.5f;
    glm::vec3 center_{0.0f};
    float builtRadius_ = 0.5f, builtHalfSegment_ = 0.5f;

    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    bool needsDepenetration_ = false;
    bool warnedIdle_ = false;
};

} // namespace engine
