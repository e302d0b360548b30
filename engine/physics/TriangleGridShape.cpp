#include "engine/physics/TriangleGridShape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleTriangleCast.h"

namespace engine {

using physics_detail::Finite;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

constexpr int kCellsAlongLongest = 16;
constexpr int kMaxCellsPerAxis = 64;

// How a convex sweep (the character controller's capsule, a rigid body's swept sphere) meets
// the triangles a box query lists. The sweep's own bounds take in the floor under a walking
// capsule and the walls beside it; a triangle whose plane the swept shape never reaches is
// passed over. A capsule or a sphere is then cast against each remaining triangle exactly
// (conservative advancement on the segment-triangle distance) and the hit reported to Bullet's
// callback as its own cast would; Bullet's general cast, which runs GJK with a triangle shape
// built for every triangle, costs several times as much and is left to other shapes.
class TriangleSweep {
  public:
    explicit TriangleSweep(btTriangleCallback* callback) {
        cast_ = dynamic_cast<btTriangleConvexcastCallback*>(callback);
        if (!cast_ || !cast_->m_convexShape) {
            cast_ = nullptr;
            return;
        }
        toWorld_ = cast_->m_triangleToWorld;
        const btTransform toLocal = toWorld_.inverse();
        const btVector3 from = toLocal * cast_->m_convexShapeFrom.getOrigin();
        const btVector3 to = toLocal * cast_->m_convexShapeTo.getOrigin();
        const btConvexShape* shape = cast_->m_convexShape;
        const int type = shape->getShapeType();
        if (type == CAPSULE_SHAPE_PROXYTYPE) {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            btVector3 axis = cast_->m_convexShapeFrom.getBasis().getColumn(capsule->getUpAxis());
            axis = toLocal.getBasis() * axis * capsule->getHalfHeight();
            p0_ = ToGlm(from + axis);
            p1_ = ToGlm(from - axis);
            radius_ = capsule->getRadius();
            exact_ = true;
        } else if (type == SPHERE_SHAPE_PROXYTYPE) {
            p0_ = p1_ = ToGlm(from);
            radius_ = static_cast<const btSphereShape*>(shape)->getRadius();
            exact_ = true;
        } else {
            btVector3 center;
            btScalar r;
            shape->getBoundingSphere(center, r);
            p0_ = p1_ = ToGlm(toLocal * (cast_->m_convexShapeFrom * center));
            radius_ = r;
        }
        // Bullet's cast allows a little penetration when asked and stops within a millimetre.
        radius_ += cast_->m_triangleCollisionMargin - cast_->m_allowedPenetration;
        motion_ = ToGlm(to - from);
        best_ = cast_->m_hitFraction;
    }

    bool active() const { return cast_ != nullptr; }

    // Whether the triangle has been dealt with here (passed over or cast exactly).
    bool Handle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& n,
                uint32_t id) {
        if (Unreachable(a, n)) return true;
        if (!exact_) return false;
        physics_detail::CapsuleCastHit hit;
        if (!physics_detail::CapsuleTriangleCast(p0_, p1_, radius_, motion_, a, b, c, n, best_,
                                                 kTolerance, hit))
            return true;
        if (hit.fraction < cast_->m_hitFraction) {
            best_ = std::min(best_, hit.fraction);
            cast_->reportHit(toWorld_.getBasis() * ToBt(hit.normal), toWorld_ * ToBt(hit.point),
                             hit.fraction, 0, static_cast<int>(id));
        }
        return true;
    }

  private:
    static constexpr float kTolerance = 0.001f;

    bool Unreachable(const glm::vec3& a, const glm::vec3& n) const {
        const float s0 = glm::dot(n, p0_ - a), s1 = glm::dot(n, p1_ - a);
        const float m = glm::dot(n, motion_);
        const float lo = std::min(s0, s1), hi = std::max(s0, s1);
        const float r = radius_ + 2.0f * kTolerance;
        if (lo - r > 0.0f && lo + std::min(m, 0.0f) - r > 0.0f) return true;
        if (hi + r < 0.0f && hi + std::max(m, 0.0f) + r < 0.0f) return true;
        return false;
    }

    btTriangleConvexcastCallback* cast_ = nullptr;
    btTransform toWorld_;
    glm::vec3 p0_{0.0f}, p1_{0.0f}, motion_{0.0f};
    float radius_ = 0.0f;
    float best_ = 1.0f;
    bool exact_ = false;
};

} // namespace

TriangleGridShape::TriangleGridShape() {
    // Any concave type Bullet does not handle by a shape-specific path will do. The "custom"
    // type is not one: it doubles as the signed-distance-field type, which the convex-concave
    // collision algorithm takes over.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    m_collisionMargin = 0.0f;
}

TriangleGridShape::BuildStats TriangleGridShape::Build(const glm::vec3* vertices,
                                                       size_t vertexCount, const uint32_t* indices,
                                                       size_t indexCount, const glm::vec3& scale) {
    BuildStats stats;
    stats.leftoverIndices = static_cast<uint32_t>(indexCount % 3);
    const size_t triCount = indexCount / 3;
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    count_ = 0;
    start_.clear();
    dims_ = glm::ivec3(0);
    reach_ = glm::ivec3(0);
    lo_ = hi_ = glm::vec3(0.0f);

    // Scaled positions (the caller's own when unscaled), the bounds of the finite ones (an
    // unused vertex only widens the grid a little), and whether any is not finite. The loops
    // are written out by axis: this runs on every block edit.
    const glm::vec3* pos = vertices;
    if (scale != glm::vec3(1.0f)) {
        scaled_.resize(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) scaled_[i] = vertices[i] * scale;
        pos = scaled_.data();
    }
    // A NaN fails every comparison, so it never becomes a bound; an infinity times zero is NaN,
    // which the running sum keeps.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    float poison = 0.0f;
    for (size_t i = 0; i < vertexCount; ++i) {
        const glm::vec3 p = pos[i];
        poison += p.x * 0.0f + p.y * 0.0f + p.z * 0.0f;
        lo.x = p.x < lo.x ? p.x : lo.x;
        lo.y = p.y < lo.y ? p.y : lo.y;
        lo.z = p.z < lo.z ? p.z : lo.z;
        hi.x = p.x > hi.x ? p.x : hi.x;
        hi.y = p.y > hi.y ? p.y : hi.y;
        hi.z = p.z > hi.z ? p.z : hi.z;
    }
    const bool allFinite = poison == 0.0f;
    if (!allFinite) {
        // Rare: bounds of the finite vertices only.
        lo = glm::vec3(INFINITY);
        hi = glm::vec3(-INFINITY);
        for (size_t i = 0; i < vertexCount; ++i)
            if (Finite(pos[i])) {
                lo = glm::min(lo, pos[i]);
                hi = glm::max(hi, pos[i]);
            }
    }
    if (!(lo.x <= hi.x)) {
        // No finite vertex: every triangle, if any, has a bad corner or index.
        for (size_t t = 0; t < triCount; ++t) {
            const uint32_t* ix = indices + 3 * t;
            if (ix[0] >= vertexCount || ix[1] >= vertexCount || ix[2] >= vertexCount)
                ++stats.badIndex;
            else
                ++stats.nonFinite;
        }
        return stats;
    }
    lo_ = lo;
    hi_ = hi;
    const glm::vec3 extent = hi - lo;
    const float longest = std::max(extent.x, std::max(extent.y, extent.z));
    invCell_ = longest > 0.0f ? kCellsAlongLongest / longest : 1.0f;
    for (int k = 0; k < 3; ++k)
        dims_[k] = std::clamp(static_cast<int>(extent[k] * invCell_) + 1, 1, kMaxCellsPerAxis);
    const size_t buckets = static_cast<size_t>(dims_.x) * dims_.y * dims_.z;
    // Each vertex's cell, once; a triangle's lowest and highest cells are then those of its
    // corners (the floor keeps order). A finite vertex lies within the bounds, so its scaled
    // offset is at least 0 and at most the extent that sized the grid: no clamping needed, and
    // the conversion of a non-negative value is its floor.
    const float inv = invCell_;
    vertexCell_.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const glm::vec3 p = pos[i];
        const bool ok = allFinite || Finite(p);
        vertexCell_[i] = ok ? VertexCell{static_cast<uint8_t>((p.x - lo.x) * inv),
                                         static_cast<uint8_t>((p.y - lo.y) * inv),
                                         static_cast<uint8_t>((p.z - lo.z) * inv), 0}
                            : VertexCell{0, 0, 0, 0};
    }

    // Check each triangle and count it into the bucket of its lowest corner...
    constexpr uint32_t kDropped = 0xFFFFFFFFu;
    start_.assign(buckets + 1, 0);
    bucketOf_.resize(triCount);
    normals_.resize(triCount);
    int reachX = 0, reachY = 0, reachZ = 0;
    for (size_t t = 0; t < triCount; ++t) {
        bucketOf_[t] = kDropped;
        const uint32_t ia = indices[3 * t], ib = indices[3 * t + 1], ic = indices[3 * t + 2];
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) {
            ++stats.badIndex;
            continue;
        }
        const glm::vec3 a = pos[ia], b = pos[ib], c = pos[ic];
        if (!allFinite && !(Finite(a) && Finite(b) && Finite(c))) {
            ++stats.nonFinite;
            continue;
        }
        const glm::vec3 e1 = b - a, e2 = c - a;
        const glm::vec3 cr(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                           e1.x * e2.y - e1.y * e2.x);
        const float len2 = cr.x * cr.x + cr.y * cr.y + cr.z * cr.z;
        if (!(len2 > 1e-24f)) {
            ++stats.degenerate;
            continue;
        }
        // Turned with the winding when mirrored.
        normals_[t] = cr * ((mirrored ? -1.0f : 1.0f) / std::sqrt(len2));
        const VertexCell ca = vertexCell_[ia], cb = vertexCell_[ib], cc = vertexCell_[ic];
        auto lower = [](int a, int b) { return a < b ? a : b; };
        auto upper = [](int a, int b) { return a > b ? a : b; };
        const int x0 = lower(ca.x, lower(cb.x, cc.x));
        const int y0 = lower(ca.y, lower(cb.y, cc.y));
        const int z0 = lower(ca.z, lower(cb.z, cc.z));
        reachX = upper(reachX, upper(ca.x, upper(cb.x, cc.x)) - x0);
        reachY = upper(reachY, upper(ca.y, upper(cb.y, cc.y)) - y0);
        reachZ = upper(reachZ, upper(ca.z, upper(cb.z, cc.z)) - z0);
        const auto bucket = static_cast<uint32_t>((size_t(z0) * dims_.y + y0) * dims_.x + x0);
        bucketOf_[t] = bucket;
        ++start_[bucket + 1];
        ++stats.kept;
    }
    reach_ = glm::ivec3(reachX, reachY, reachZ);
    count_ = stats.kept;

    // ...then lay them out bucket after bucket.
    for (size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    cursor_.assign(start_.begin(), start_.end() - 1);
    if (tris_.size() < count_) tris_.resize(count_);
    for (size_t t = 0; t < triCount; ++t) {
        const uint32_t bucket = bucketOf_[t];
        if (bucket == kDropped) continue;
        uint32_t ib = indices[3 * t + 1], ic = indices[3 * t + 2];
        if (mirrored) std::swap(ib, ic);
        Tri& tri = tris_[cursor_[bucket]++];
        tri.a = pos[indices[3 * t]];
        tri.b = pos[ib];
        tri.c = pos[ic];
        tri.n = normals_[t];
        tri.id = static_cast<uint32_t>(t);
    }
    return stats;
}

glm::ivec3 TriangleGridShape::CellOf(const glm::vec3& p) const {
    // Clamped first, so the conversion truncates a non-negative value: the floor.
    const glm::vec3 f = glm::clamp((p - lo_) * invCell_, glm::vec3(0.0f), glm::vec3(dims_ - 1));
    return glm::ivec3(f);
}

bool TriangleGridShape::Overlaps(const Tri& t, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 tlo = glm::min(t.a, glm::min(t.b, t.c));
    const glm::vec3 thi = glm::max(t.a, glm::max(t.b, t.c));
    return tlo.x <= hi.x && tlo.y <= hi.y && tlo.z <= hi.z && thi.x >= lo.x && thi.y >= lo.y &&
           thi.z >= lo.z;
}

bool TriangleGridShape::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                bool hitBackfaces, float& distance, glm::vec3& normal,
                                int& triangle) const {
    if (count_ == 0 || !(maxDistance >= 0.0f)) return false;
    // Clip the ray to the (slightly widened) bounds.
    const glm::vec3 pad(1e-4f * (1.0f + glm::length(hi_ - lo_)));
    const glm::vec3 blo = lo_ - pad, bhi = hi_ + pad;
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (dir[i] == 0.0f) {
            if (origin[i] < blo[i] || origin[i] > bhi[i]) return false;
            continue;
        }
        const float inv = 1.0f / dir[i];
        float a = (blo[i] - origin[i]) * inv, b = (bhi[i] - origin[i]) * inv;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }

    if (rayStamp_.size() < count_) rayStamp_.assign(count_, 0);
    if (++rayCount_ == 0) { // wrapped: start the stamps afresh
        std::fill(rayStamp_.begin(), rayStamp_.end(), 0);
        rayCount_ = 1;
    }
    const uint32_t stamp = rayCount_;
    const Tri* first = tris_.data();

    // March in steps of one cell and stop once the best hit lies behind the current step.
    const float step = 1.0f / invCell_;
    float best = maxDistance;
    bool found = false;
    for (float s = t0; s <= t1;) {
        float e = std::min(s + step, t1);
        if (!(e > s)) e = t1; // far from the origin a cell is below float resolution
        const glm::vec3 p = origin + dir * s, q = origin + dir * e;
        const glm::vec3 qlo = glm::min(p, q) - pad, qhi = glm::max(p, q) + pad;
        ForEachInBox(qlo, qhi, [&](const Tri& t) {
            uint32_t& seen = rayStamp_[&t - first];
            if (seen == stamp) return;
            seen = stamp;
            // Moller-Trumbore; det > 0 when the ray meets the front face.
            const glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a;
            const glm::vec3 pv = glm::cross(dir, e2);
            const float det = glm::dot(e1, pv);
            if (hitBackfaces ? std::fabs(det) < 1e-12f : det < 1e-12f) return;
            const float inv = 1.0f / det;
            const glm::vec3 sv = origin - t.a;
            const float u = glm::dot(sv, pv) * inv;
            if (u < -1e-6f || u > 1.0f + 1e-6f) return;
            const glm::vec3 qv = glm::cross(sv, e1);
            const float v = glm::dot(dir, qv) * inv;
            if (v < -1e-6f || u + v > 1.0f + 1e-6f) return;
            const float hitT = glm::dot(e2, qv) * inv;
            if (hitT < 0.0f || hitT > best || (found && hitT == best)) return;
            best = hitT;
            found = true;
            normal = det > 0.0f ? t.n : -t.n;
            triangle = static_cast<int>(t.id);
        });
        if (found && best <= e) break;
        if (e >= t1) break;
        s = e;
    }
    if (found) distance = best;
    return found;
}

void TriangleGridShape::getAabb(const btTransform& t, btVector3& aabbMin,
                                btVector3& aabbMax) const {
    const btVector3 halfExtents =
        ToBt((hi_ - lo_) * 0.5f) +
        btVector3(m_collisionMargin, m_collisionMargin, m_collisionMargin);
    const btVector3 localCenter = ToBt((hi_ + lo_) * 0.5f);
    const btMatrix3x3 abs = t.getBasis().absolute();
    const btVector3 center = t(localCenter);
    const btVector3 extent = halfExtents.dot3(abs[0], abs[1], abs[2]);
    aabbMin = center - extent;
    aabbMax = center + extent;
}

void TriangleGridShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) const {
    if (count_ == 0) return;
    const glm::vec3 lo = ToGlm(aabbMin), hi = ToGlm(aabbMax);
    TriangleSweep sweep(callback);
    ForEachInBox(lo, hi, [&](const Tri& t) {
        if (!Overlaps(t, lo, hi)) return;
        if (sweep.active() && sweep.Handle(t.a, t.b, t.c, t.n, t.id)) return;
        btVector3 corners[3] = {ToBt(t.a), ToBt(t.b), ToBt(t.c)};
        callback->processTriangle(corners, 0, static_cast<int>(t.id));
    });
}

void TriangleGridShape::setLocalScaling(const btVector3& scaling) {
    // Scale is baked into the triangles when they are built; this only records the request.
    scaling_ = scaling;
}

void TriangleGridShape::calculateLocalInertia(btScalar, btVector3& inertia) const {
    // Only ever static.
    inertia.setValue(0, 0, 0);
}

} // namespace engine
