/*
 * Keeps a capsule's centre, radius and height, and derives from them the Bullet shape and the ray
 * test. The setters refuse bad values and mark the shape dirty on a real change; CreateShape
 * stores the scaled radius and half segment, which RaycastShape uses until the next build.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/RayShapes.h"

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    if (!physics_detail::Finite(center)) {
        Log::Warning("CapsuleCollider on \"{}\": the centre must be finite", sceneObject().name);
        return;
    }
    if (center == center_) return;
    center_ = center;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Warning("CapsuleCollider on \"{}\": radius {} must be positive; keeping {}",
                     sceneObject().name, radius, radius_);
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    // Zero is accepted, unlike for the radius, because CreateShape then builds a sphere.
    if (!(height >= 0.0f) || !std::isfinite(height)) {
        Log::Warning("CapsuleCollider on \"{}\": height {} must not be negative; keeping {}",
                     sceneObject().name, height, height_);
        return;
    }
    if (height == height_) return;
    height_ = height;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale,
                                                               std::unique_ptr<btCollisionShape>) {
    // The wider of the x and z scales sets the radius, as the cross-section has to stay round.
    // Radius 0.5 and height 2 under scale (1, 2, 3) give r = 1.5 and h = 4.
    const float r = std::max(radius_ * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-4f);
    const float h = height_ * std::fabs(scale.y);
    builtRadius_ = r;
    // The segment joins the centres of the two end caps: 4 / 2 - 1.5 = 0.5 in that case. A height
    // below twice the radius would go negative and is held at zero.
    builtHalfSegment_ = std::max(0.0f, h * 0.5f - r);
    return std::make_unique<btCapsuleShape>(r, builtHalfSegment_ * 2.0f);
}

bool CapsuleCollider::RaycastShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                   bool, float& distance, glm::vec3& normal, int& triangle) const {
    triangle = -1;
    return physics_detail::RayCapsule(origin, dir, builtRadius_, builtHalfSegment_, maxDistance,
                                      distance, normal);
}

} // namespace engine
