/*
 * Keeps a box's centre and size, and turns them into a Bullet shape and a ray test. The setters
 * drop bad or unchanged values and otherwise mark the shape dirty; CreateShape then stores the
 * scaled half extents that RaycastShape reads, so rays meet the box as last built.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/RayShapes.h"

namespace engine {

using physics_detail::Finite;

void BoxCollider::SetCenter(const glm::vec3& center) {
    if (!Finite(center)) {
        Log::Warning("BoxCollider on \"{}\": the centre must be finite; keeping ({}, {}, {})",
                     sceneObject().name, center_.x, center_.y, center_.z);
        return;
    }
    // An equal value returns early, which spares a needless rebuild.
    if (center == center_) return;
    center_ = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!Finite(size)) {
        Log::Warning("BoxCollider on \"{}\": the size must be finite; keeping ({}, {}, {})",
                     sceneObject().name, size_.x, size_.y, size_.z);
        return;
    }
    glm::vec3 s = glm::abs(size);
    if (s != size)
        Log::Warning("BoxCollider on \"{}\": negative size ({}, {}, {}) taken as ({}, {}, {})",
                     sceneObject().name, size.x, size.y, size.z, s.x, s.y, s.z);
    // The absolute size is compared, so setting (-1, 1, 1) on a unit box logs a warning but
    // rebuilds nothing.
    if (s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale,
                                                           std::unique_ptr<btCollisionShape>) {
    // A flat box still collides; Bullet needs some thickness to work with.
    half_ = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half_));
    const float smallest = std::min(half_.x, std::min(half_.y, half_.z));
    // Bullet takes the margin out of the half extents, so it must stay below the thinnest one: a
    // half extent of 0.01 gets a margin of 0.005, while large boxes get 0.04.
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

bool BoxCollider::RaycastShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                               bool, float& distance, glm::vec3& normal, int& triangle) const {
    // A box has no triangles, so -1 is reported whether or not the ray hits.
    triangle = -1;
    return physics_detail::RayBox(origin, dir, half_, maxDistance, distance, normal);
}

} // namespace engine
