/*
 * Keeps a collider's membership of the physics world in step with its enabled state, and passes on
 * changes to its settings. While registered, trigger and shape changes go through the world;
 * otherwise they are only recorded on the collider. Bounds come from the live Bullet object, and
 * the layer is read afresh from the scene object.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Only reached registered when the whole scene is torn down without disabling anything.
    if (world_) world_->Remove(this, false);
}

void Collider::SetTrigger(bool on) {
    if (on == isTrigger_) return;
    if (on && kind() == ColliderKind::Controller) {
        Log::Warning("{} on \"{}\" cannot be a trigger", TypeName(), sceneObject().name);
        return;
    }
    // A registered collider leaves its own flag alone here and hands the change to the world.
    if (world_)
        world_->TriggerChanged(this, on);
    else
        isTrigger_ = on;
}

bool Collider::inWorld() const {
    return live_ != nullptr;
}

Bounds Collider::bounds() const {
    if (!live_) return {};
    btVector3 lo, hi;
    live_->getCollisionShape()->getAabb(live_->getWorldTransform(), lo, hi);
    return {physics_detail::ToGlm(lo), physics_detail::ToGlm(hi)};
}

int Collider::layer() const {
    const int l = sceneObject().layer;
    if (l >= 0 && l < LayerMask::kLayerCount) return l;
    if (!warnedLayer_)
        Log::Warning("\"{}\" is on layer {}, which does not exist; its colliders count as layer 0",
                     sceneObject().name, l);
    warnedLayer_ = true;
    return 0;
}

void Collider::OnEnable() {
    // The check keeps a collider that is already registered from being added twice.
    if (!world_) PhysicsWorld::Of(sceneObject().scene()).Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this, true);
}

void Collider::MarkShapeDirty() {
    // Set even outside a world, where there is no queue to join, so the change is not forgotten.
    shapeDirty_ = true;
    if (world_) world_->QueueDirty(this);
}

} // namespace engine
