/*
 * Checks the controller's settings, builds its capsule, and carries out a move from request to
 * report. Setters only store a value and mark the shape dirty; the sizes last built into the shape
 * are kept apart, and both ray tests and moves use those. A move brings the world up to date, lets
 * a CapsuleMover find the end position, writes the displacement to the transform, stores the
 * results, and then tells the object's components what was touched.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayShapes.h"

namespace engine {

using physics_detail::Finite;

void CharacterController::SetHeight(float height) {
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (!(height >= 0.0f) || !std::isfinite(height)) {
        Log::Warning("CharacterController on \"{}\": height {} must not be negative; keeping {}",
                     sceneObject().name, height, height_);
        return;
    }
    if (height == height_) return;
    height_ = height;
    MarkShapeDirty();
}

void CharacterController::SetRadius(float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Warning("CharacterController on \"{}\": radius {} must be positive; keeping {}",
                     sceneObject().name, radius, radius_);
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void CharacterController::SetCenter(const glm::vec3& center) {
    if (!Finite(center)) {
        Log::Warning("CharacterController on \"{}\": the centre must be finite",
                     sceneObject().name);
        return;
    }
    if (center == center_) return;
    center_ = center;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape>
CharacterController::CreateShape(const glm::vec3&, std::unique_ptr<btCollisionShape>) {
    builtRadius_ = radius_;
    // Bullet's capsule height leaves out the round caps: height 2 and radius 0.5 give a half
    // segment of 0.5 and a Bullet height of 1. A height below twice the radius clamps to 0, which
    // leaves a sphere.
    builtHalfSegment_ = std::max(0.0f, height_ * 0.5f - radius_);
    return std::make_unique<btCapsuleShape>(builtRadius_, builtHalfSegment_ * 2.0f);
}

bool CharacterController::RaycastShape(const glm::vec3& origin, const glm::vec3& dir,
                                       float maxDistance, bool, float& distance, glm::vec3& normal,
                                       int& triangle) const {
    triangle = -1;
    return physics_detail::RayCapsule(origin, dir, builtRadius_, builtHalfSegment_, maxDistance,
                                      distance, normal);
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    if (!isActiveAndEnabled() || !world()) {
        if (!warnedIdle_)
            Log::Warning("CharacterController on \"{}\": Move called while the controller is "
                         "disabled or its object inactive; nothing moves",
                         sceneObject().name);
        warnedIdle_ = true;
        return CollisionFlags::None;
    }
    if (!Finite(motion)) {
        Log::Warning("CharacterController on \"{}\": Move by a non-finite motion ignored",
                     sceneObject().name);
        return CollisionFlags::None;
    }
    PhysicsWorld& world = *this->world();
    // Has to come before the collision object, shape, built sizes and shape position are read,
    // since they are only as fresh as the world's last update.
    world.SyncTransforms();
    if (!collisionObject()) return CollisionFlags::None;

    CapsuleMover::Settings settings;
    settings.skin = std::clamp(std::isfinite(skinWidth) ? skinWidth : 0.08f, 1e-4f, builtRadius_);
    const float limit = std::isfinite(slopeLimit) ? std::clamp(slopeLimit, 0.0f, 90.0f) : 45.0f;
    // Floors are told by the upward part of their unit normal, which is the cosine of the slope:
    // 45 degrees gives about 0.7071, and a steeper surface gives less.
    settings.cosSlopeLimit = std::cos(glm::radians(limit));
    settings.stepOffset = std::isfinite(stepOffset) ? std::max(stepOffset, 0.0f) : 0.0f;
    settings.footOffset = builtHalfSegment_ + builtRadius_;

    std::vector<ControllerHit> contacts;
    CapsuleMover mover(world, *static_cast<const btConvexShape*>(shape()), collisionObject(), this,
                       settings, contacts);
    const glm::vec3 start = shapePosition();
    glm::vec3 from = start;
    if (needsDepenetration_) from = mover.Depenetrate(from);
    CollisionFlags flags = CollisionFlags::None;
    const glm::vec3 end = mover.Move(from, motion, grounded_, flags);
    needsDepenetration_ = mover.startedInContact();

    // Measured from `start` rather than `from`, so the push out of an overlap counts in both the
    // transform and the velocity. Applying a difference also keeps the capsule's offset from the
    // object intact.
    const glm::vec3 delta = end - start;
    Transform& tr = transform();
    tr.SetPosition(tr.position() + delta);
    world.ObjectMovedBy(sceneObject());
    velocity_ = Time::deltaTime > 0.0f ? delta / Time::deltaTime : glm::vec3(0.0f);
    grounded_ = HasFlag(flags, CollisionFlags::Below);
    // The stored state is complete before the reports go out, so a behaviour that reads it from
    // OnControllerHit sees this move's results.
    flags_ = flags;

    // Behaviours added by a report wait for the next move; none are removed before frame end.
    SceneObject& self = sceneObject();
    for (ControllerHit& hit : contacts) {
        hit.controller = this;
        const size_t n = self.components().size();
        // Indexing, rather than holding iterators, lets a report add components while the list is
        // being walked.
        for (size_t i = 0; i < n && i < self.components().size(); ++i) {
            Component* c = self.components()[i].get();
            if (c->isActiveAndEnabled()) c->OnControllerHit(hit);
        }
    }
    return flags;
}

} // namespace engine
