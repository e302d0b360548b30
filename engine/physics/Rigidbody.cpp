/*
 * Holds a body's settings and passes changes to the physics world it is registered with. Enabling
 * registers it and disabling or destruction removes it. Settings changed while unregistered are
 * just stored in the fields.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    if (world_) world_->BodySettingsChanged(this);
}

void Rigidbody::SetKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    if (world_) world_->BodySettingsChanged(this);
}

void Rigidbody::SetFreezeRotation(bool on) {
    if (on == freezeRotation_) return;
    freezeRotation_ = on;
    if (world_) world_->BodySettingsChanged(this);
}

glm::vec3 Rigidbody::velocity() const {
    // The simulation changes the Bullet body's velocity, so the stored one is used only without a
    // body.
    return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // A NaN or infinity would spread into the body's pose; the previous velocity stays.
    if (!physics_detail::Finite(v)) {
        Log::Warning("Rigidbody on \"{}\": velocity must be finite", sceneObject().name);
        return;
    }
    velocity_ = v;
    if (body_) {
        body_->setLinearVelocity(ToBt(v));
        // A sleeping body would not move with its new velocity until woken.
        body_->activate(true);
    }
}

void Rigidbody::OnEnable() {
    if (!world_) PhysicsWorld::Of(sceneObject().scene()).AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

} // namespace engine
