/*
 * Moves a capsule through the Bullet world by sweeps, without stepping the simulation. Move splits
 * the motion and hands it to Run, which goes up, sideways and then down, stopping short of what it
 * hits by a skin's width; the last two legs also slide along surfaces. When a step up is possible,
 * a lifted attempt runs first and is replaced by a flat one if it lands badly. Attempts share the
 * contact list, in which attemptStart_ marks where the current move's entries begin. Depenetrate
 * stands apart and returns a corrected position.
 */
#include "engine/physics/CapsuleMover.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

constexpr float kMinMove = 1e-6f;
constexpr int kSideSlides = 4;
constexpr int kDownSlides = 3;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// The user pointer is read back as a Collider, so an object in this world must hold a Collider
// pointer there or null; null ones are passed through.
bool Solid(const btCollisionObject* obj, const btCollisionObject* self) {
    if (obj == self || !obj->hasContactResponse()) return false; // itself, or a trigger
    auto* c = static_cast<const Collider*>(obj->getUserPointer());
    return c && !c->destroyed() && !c->sceneObject().destroyed();
}

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};

    explicit ClosestSweep(const btCollisionObject* s) : self(s) {}

    // Replaces Bullet's own group and mask test, so Solid alone decides what the sweep can hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hitObject = r.m_hitCollisionObject;
        // Bullet may report the normal in the hit object's space; the basis turns it into world
        // space.
        normal = inWorld ? r.m_hitNormalLocal
                         : hitObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// Keeps the contact with the most negative distance. Depth starts at zero, so contacts that merely
// come close without overlapping are ignored.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    float depth = 0.0f;
    btVector3 normal{0, 1, 0};

    explicit DeepestContact(const btCollisionObject* s) : self(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d < depth) {
            depth = d;
            // The normal points from the second object towards the first.
            normal = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0.0f;
    }
};

} // namespace

CapsuleMover::CapsuleMover(PhysicsWorld& world, const btConvexShape& capsule,
                           btCollisionObject* self, const Collider* selfCollider,
                           const Settings& settings, std::vector<ControllerHit>& contacts)
    : world_(world), capsule_(capsule), self_(self), selfCollider_(selfCollider), s_(settings),
      contacts_(contacts) {}

// The distance returned is how far the capsule's centre travels along dir before touching. The
// capsule is swept with no rotation, so it stays upright.
CapsuleMover::Hit CapsuleMover::Sweep(const glm::vec3& from, const glm::vec3& dir, float length) {
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * length));
    ClosestSweep cb(self_);
    world_.bulletWorld().convexSweepTest(&capsule_, a, b, cb, 0.0f);
    Hit h;
    if (!cb.hitObject) return h;
    h.hit = true;
    h.distance = cb.m_closestHitFraction * length;
    const float len = cb.normal.length();
    // A degenerate normal is replaced by one facing the motion, which Backoff treats as a head-on
    // hit.
    h.normal = len > 1e-6f ? ToGlm(cb.normal) / len : -dir;
    h.point = ToGlm(cb.point);
    h.collider = static_cast<Collider*>(cb.hitObject->getUserPointer());
    // Nothing in Move resets this, so a lifted attempt that is thrown away can leave it set.
    if (h.distance <= 1e-5f) startedInContact_ = true;
    return h;
}

// How far short of a hit to stop so that the skin's width stays between capsule and surface.
float CapsuleMover::Backoff(const glm::vec3& dir, const glm::vec3& normal) const {
    // The skin is measured along the normal, so a slanting approach must stop earlier: with a skin
    // of 0.08 it is 0.08 head-on and 0.16 at 60 degrees from the normal. The 0.1 floor caps it at
    // ten skins for grazing hits.
    return s_.skin / std::max(-glm::dot(dir, normal), 0.1f);
}

void CapsuleMover::Contact(const Hit& h, const glm::vec3& dir, float travelled) {
    if (!h.collider) return;
    // A collider is listed once per move, with its first contact. Entries before attemptStart_
    // belong to earlier moves and are not searched.
    for (size_t i = attemptStart_; i < contacts_.size(); ++i)
        if (contacts_[i].collider == h.collider) return;
    ControllerHit c;
    c.collider = h.collider;
    c.point = h.point;
    c.normal = h.normal;
    c.moveDirection = dir;
    c.moveLength = travelled;
    contacts_.push_back(c);
}

glm::vec3 CapsuleMover::Move(const glm::vec3& start, const glm::vec3& motion, bool grounded,
                             CollisionFlags& flags) {
    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    const float up = std::max(motion.y, 0.0f), down = std::max(-motion.y, 0.0f);
    // Stepping needs ground to start from and some sideways motion; otherwise the lift would be
    // pointless.
    const bool step = grounded && s_.stepOffset > 0.0f && glm::length(horizontal) > kMinMove;
    attemptStart_ = contacts_.size();
    Attempt a = Run(start, horizontal, up, down, step ? s_.stepOffset : 0.0f);
    if (a.stepRejected) {
        // The rejected attempt's contacts must go before the rerun, or hits that did not happen
        // would be reported and would hide the real ones from the same colliders.
        contacts_.resize(attemptStart_);
        a = Run(start, horizontal, up, down, 0.0f);
    }
    flags = a.flags;
    return a.end;
}

CapsuleMover::Attempt CapsuleMover::Run(const glm::vec3& start, const glm::vec3& horizontal,
                                        float up, float down, float lift) {
    Attempt r;
    glm::vec3 p = start;
    float lifted = 0.0f;
    const float rise = up + lift;
    if (rise > kMinMove) {
        const Hit h = Sweep(p, kUp, rise + s_.skin);
        float travel = rise;
        // The clamp at zero keeps a capsule already nearer than the skin from being pushed back
        // down.
        if (h.hit) travel = std::clamp(h.distance - Backoff(kUp, h.normal), 0.0f, rise);
        p.y += travel;
        // Only a ceiling that stops the asked-for rise counts; the step's lift is a try.
        if (h.hit && up > 0.0f && h.distance <= up + s_.skin) {
            r.flags |= CollisionFlags::Above;
            Contact(h, kUp, travel);
        }
        // The part of the rise owed to the step, to be given back on the way down. With up 0.1,
        // lift 0.3 and a ceiling that allows 0.25, it is 0.15.
        lifted = std::max(0.0f, travel - up);
    }
    if (glm::length(horizontal) > kMinMove) SlideSideways(p, horizontal, r.flags);
    const float fall = down + lifted;
    if (fall > kMinMove) {
        const Landing l = SlideDown(p, fall, r.flags);
        // The lift clears ledges up to the step offset plus the skin the capsule floats by, and
        // a capsule can come to rest on a ledge's rim: judge the step by where it touched down,
        // measured from the ground it started on.
        const float ground = start.y - s_.footOffset - s_.skin;
        // From ground at 0 with no upward motion and a lift of 0.3, a standable touchdown at 0.25
        // is kept and one at 0.35 rejected. Touching nothing on the way down is no rejection.
        if (lift > 0.0f && l.landed && (!l.standable || l.point.y > ground + up + lift + 1e-3f))
            r.stepRejected = true;
    }
    r.end = p;
    return r;
}

// Each pass sweeps what is left of the motion, stops at the hit and turns the rest along the
// surface. Motion still left after the last pass is dropped.
void CapsuleMover::SlideSideways(glm::vec3& p, const glm::vec3& motion, CollisionFlags& flags) {
    glm::vec3 remaining = motion;
    glm::vec3 planes[kSideSlides];
    int planeCount = 0;
    for (int i = 0; i < kSideSlides; ++i) {
        const float len = glm::length(remaining);
        if (len <= kMinMove) return;
        const glm::vec3 dir = remaining / len;
        const Hit h = Sweep(p, dir, len + s_.skin);
        if (!h.hit) {
            p += remaining;
            return;
        }
        // The sweep reaches a skin beyond len, so a wall just past the end still counts: for len
        // 1, skin 0.08 and a head-on wall at 1.05, travel is 0.97.
        const float travel = std::clamp(h.distance - Backoff(dir, h.normal), 0.0f, len);
        p += dir * travel;
        const bool floor = h.normal.y >= s_.cosSlopeLimit;
        if (floor)
            flags |= CollisionFlags::Below;
        else if (h.normal.y <= -s_.cosSlopeLimit)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        Contact(h, dir, travel);

        glm::vec3 left = dir * (len - travel);
        // Something too steep to climb is a wall: slide along it level, never up it.
        glm::vec3 n = h.normal;
        // A floor keeps its tilted normal, so taking out the part that runs into it turns level
        // motion up the slope. A nearly vertical normal has no usable level part and is kept
        // whole.
        if (!floor) {
            n.y = 0.0f;
            const float nl = glm::length(n);
            n = nl > 1e-4f ? n / nl : h.normal;
        }
        // Only motion into the surface is removed: (1, 0, 1) against a wall facing (-1, 0, 0)
        // becomes (0, 0, 1).
        const float into = glm::dot(left, n);
        if (into < 0.0f) left -= n * into;
        // In a corner, follow the crease of the two walls (or stop when there is none).
        for (int k = 0; k < planeCount; ++k)
            if (glm::dot(left, planes[k]) < -1e-6f) {
                // The cross product runs along both planes, so motion projected on it enters
                // neither. It is not unit length, hence the division by its squared length;
                // parallel planes give almost zero and stop the slide.
                const glm::vec3 crease = glm::cross(planes[k], n);
                const float cl2 = glm::dot(crease, crease);
                left = cl2 > 1e-8f ? crease * (glm::dot(left, crease) / cl2) : glm::vec3(0.0f);
                break;
            }
        if (glm::dot(left, motion) <= 0.0f) return; // never turn back against the motion
        planes[planeCount++] = n;
        remaining = left;
    }
}

// Reports the last surface touched. If the capsule slides off it and then falls free, landed stays
// true and standable false, which makes Run reject a step.
CapsuleMover::Landing CapsuleMover::SlideDown(glm::vec3& p, float distance, CollisionFlags& flags) {
    Landing land;
    glm::vec3 remaining(0.0f, -distance, 0.0f);
    for (int i = 0; i < kDownSlides; ++i) {
        const float len = glm::length(remaining);
        if (len <= kMinMove) break;
        const glm::vec3 dir = remaining / len;
        const Hit h = Sweep(p, dir, len + s_.skin);
        if (!h.hit) {
            p += remaining;
            break;
        }
        const float travel = std::clamp(h.distance - Backoff(dir, h.normal), 0.0f, len);
        p += dir * travel;
        const bool below = h.normal.y > 0.01f;
        flags |= below ? CollisionFlags::Below : CollisionFlags::Sides;
        Contact(h, dir, travel);
        land.landed = true;
        land.point = h.point;
        // The ray in Supported is cast only when the normal alone is too steep to stand on.
        land.standable = below && (h.normal.y >= s_.cosSlopeLimit || Supported(h.point, p));
        if (land.standable) break;
        // Too steep (or the rim of an edge): slide off it, downwards only.
        glm::vec3 left = dir * (len - travel);
        const float into = glm::dot(left, h.normal);
        if (into < 0.0f) left -= h.normal * into;
        // What remains is level or rising, so following it would turn a fall into sideways drift.
        if (left.y > -kMinMove) break;
        remaining = left;
    }
    return land;
}

// A capsule resting on the rim of a ledge touches it with a tilted normal even though the ledge
// top is flat: look straight down just past the contact, away from the capsule's axis, for a
// surface that can be stood on.
bool CapsuleMover::Supported(const glm::vec3& contact, const glm::vec3& center) {
    glm::vec3 away = contact - center;
    away.y = 0.0f;
    const float l = glm::length(away);
    // Contact right under the axis gives no outward direction to probe, so the tilt of the normal
    // decides alone.
    if (l < 1e-4f) return false;
    PhysicsWorld::RayQuery q;
    // Starts 0.02 outside the contact and 0.05 above it; with a reach of 0.1 the ray finds
    // surfaces up to 0.05 above or below the contact.
    q.origin = contact + away * (0.02f / l) + glm::vec3(0.0f, 0.05f, 0.0f);
    q.direction = glm::vec3(0.0f, -1.0f, 0.0f);
    q.maxDistance = 0.1f;
    q.ignore = selfCollider_;
    q.sync = false; // the move brought the world up to date
    RaycastHit hit;
    return world_.Raycast(q, hit) && hit.normal.y >= s_.cosSlopeLimit;
}

// Pushes out of the deepest overlap, then tests again, since leaving one object may press into
// another. After four passes it returns the position reached, even if some overlap remains.
glm::vec3 CapsuleMover::Depenetrate(glm::vec3 position) {
    // The contact test reads the object's own transform, so it is borrowed for the trial positions
    // and put back before returning.
    const btTransform saved = self_->getWorldTransform();
    for (int i = 0; i < 4; ++i) {
        self_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
        DeepestContact cb(self_);
        world_.bulletWorld().contactTest(self_, cb);
        if (cb.depth > -1e-4f) break;
        // Depth is negative here: an overlap of 0.05 with a skin of 0.08 moves the capsule 0.05 +
        // 0.04 = 0.09 along the normal.
        position += ToGlm(cb.normal.normalized()) * (-cb.depth + s_.skin * 0.5f);
    }
    self_->setWorldTransform(saved);
    return position;
}

} // namespace engine
