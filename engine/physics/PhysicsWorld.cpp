/*
 * Keeps a Bullet world in step with a scene's colliders and rigid bodies, and casts rays against
 * it. Adding a collider only queues it; SyncTransforms looks for moved objects and changed meshes,
 * then works off the queue through Refresh, which rebuilds, poses and inserts. FixedStep syncs,
 * simulates, writes body poses back to the transforms and gathers trigger overlaps from the
 * contacts. Colliders enter Bullet through Insert and leave through Extract, so live_ is the
 * object that stands for a collider there, or null.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

using physics_detail::Finite;
using physics_detail::ToBt;
using physics_detail::ToGlm;

// The colliders and rigid body of one scene object, and the transform chain they were last placed
// from: each link's parent and local position, rotation and scale. Comparing these few floats is
// much cheaper than composing world matrices, so an unmoved world costs a scan of its objects.
struct TrackedObject {
    struct Link {
        const Transform* t = nullptr;
        uint64_t words[5] = {}; // local position, rotation and scale, bit for bit
    };
    SceneObject* obj = nullptr;
    Link self;                   // the object's own transform
    std::vector<Link> ancestors; // its parent's, the grandparent's, ...
    // The last finite world pose; it stays in use while the transform gives a non-finite one.
    glm::vec3 pos{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<Collider*> colliders;
    Rigidbody* body = nullptr;
    // Not cleared again, so an object logs a bad pose once for as long as it is tracked.
    bool warnedPose = false;
};

namespace {

// Collision groups: who is paired with whom by Bullet's broadphase. Static colliders never meet
// each other, and character controllers do their own sweeps against static ones, so only pairs
// that rigid bodies or triggers need are made.
enum Group : int {
    // The bits start at 6 to keep clear of the filter groups Bullet defines for itself in bits 0
    // to 5.
    kStatic = 1 << 6,
    kDynamic = 1 << 7,
    kMover = 1 << 8, // character controllers and kinematic bodies
    kStaticTrigger = 1 << 9,
    kMovingTrigger = 1 << 10,
};

// Bullet makes a pair only if each side's mask holds the other's group, so the table must stay
// symmetric: kStatic lists kDynamic, and kDynamic lists kStatic. A group added to one row has to
// be added to its partner's row as well.
int MaskOf(int group) {
    switch (group) {
    case kStatic:
        return kDynamic | kMovingTrigger;
    case kDynamic:
        return kStatic | kDynamic | kMover | kStaticTrigger | kMovingTrigger;
    case kMover:
        return kDynamic | kStaticTrigger | kMovingTrigger;
    case kStaticTrigger:
        return kDynamic | kMover | kMovingTrigger;
    default:
        return kStatic | kDynamic | kMover | kStaticTrigger | kMovingTrigger;
    }
}

// The local position, rotation and scale of a transform as five words, bit for bit (-0 against
// 0 counts as a move, which only costs a needless update).
void PoseWords(const Transform* t, uint64_t (&w)[5]) {
    // Three, four and three floats make 40 bytes, which fill the five 64-bit words exactly.
    uint32_t u[10];
    std::memcpy(u, &t->localPosition, 12);
    std::memcpy(u + 3, &t->localRotation, 16);
    std::memcpy(u + 7, &t->localScale, 12);
    std::memcpy(w, u, sizeof(u));
}

void ReadLink(TrackedObject::Link& l, const Transform* t) {
    l.t = t;
    PoseWords(t, l.words);
}

// Runs for every tracked object before every query, so it is kept to a few loads and no
// branches (glm's own compares go through memcmp).
bool SameLink(const TrackedObject::Link& l, const Transform* t) {
    uint64_t now[5];
    PoseWords(t, now);
    // The XOR of two equal words is zero, so the combined value is zero only if all five match.
    const uint64_t diff = (now[0] ^ l.words[0]) | (now[1] ^ l.words[1]) | (now[2] ^ l.words[2]) |
                          (now[3] ^ l.words[3]) | (now[4] ^ l.words[4]);
    return l.t == t && diff == 0;
}

// A collider can be marked destroyed while it is still registered; rays and trigger reports use
// this to leave it out.
bool Alive(const Collider* c) {
    return !c->destroyed() && !c->sceneObject().destroyed();
}

// Returns a unit rotation, as Pose and the ray test's conjugate need one. A quaternion of no
// usable length, such as all zeros, becomes the identity.
glm::quat SafeRotation(const glm::quat& q) {
    const float len = glm::length(q);
    return len > 1e-12f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

struct PhysicsWorld::Impl {
    // Collects the broadphase entries along a ray and tests each collider exactly.
    struct RayVisitor : btBroadphaseRayCallback {
        const RayQuery& q;
        // The nearest hit so far; it starts at the ray's length and shrinks as nearer hits are
        // found.
        float best;
        // The full length of the ray, which stays fixed; it bounds the tests when all hits are
        // collected.
        float limit;
        bool all;
        RaycastHit nearest;
        bool found = false;
        std::vector<RaycastHit>* hits = nullptr;

        // The broadphase's box test passes over a box met exactly at the ray's end, so boxes are
        // looked for a little past it; the exact tests keep to `length`.
        RayVisitor(const RayQuery& query, float length, bool collectAll)
            : q(query), best(length), limit(length), all(collectAll) {
            // Bullet's box test multiplies by the inverse direction, so an axis the ray does not
            // move along gets a very large number in place of a division by zero.
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] =
                    q.direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / q.direction[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
            }
            m_lambda_max = reach();
        }
        // A ray of length 100 looks for boxes up to 100.101, and one of length 0 up to 0.001.
        float reach() const { return limit + 1e-3f * (1.0f + limit); }

        bool process(const btBroadphaseProxy* proxy) override;
    };

    // Members are destroyed in reverse order, so the world goes before the solver, broadphase,
    // dispatcher and configuration it points to. Keep this order.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // A collider's slot_ is its index here, which lets Remove take it out without a search.
    std::vector<Collider*> colliders;
    std::vector<Collider*> dirty;
    // Mesh colliders and the mesh version their shape was built from: a mesh can change without
    // telling its collider.
    struct Polled {
        Collider* c;
        const CollisionMesh* mesh;
        uint64_t version;
    };
    std::vector<Polled> polled;
    // Owns the entries; trackedList and each collider's tracked_ point into it, so they must be
    // cleared before an entry is erased.
    std::unordered_map<SceneObject*, std::unique_ptr<TrackedObject>> tracked;
    std::vector<TrackedObject*> trackedList;
    std::vector<Rigidbody*> bodies;
    TriggerTracker triggers;
    // Counts the trigger colliders that are in the Bullet world, not those merely registered.
    // Insert and Extract keep it, so isTrigger_ must not change between the two.
    int triggerCount = 0;
    // The gravity last given to Bullet; FixedStep compares it with Physics::gravity() to notice a
    // change.
    glm::vec3 gravity = Physics::gravity();

    Impl() {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                          solver.get(), config.get());
        // Static colliders sleep and are moved by hand; only awake bodies need new bounds.
        world->setForceUpdateAllAabbs(false);
        world->setGravity(ToBt(gravity));
    }

    // --- objects ---------------------------------------------------------------------------

    TrackedObject* Track(SceneObject& obj) {
        // Finds the object's entry or makes one. The pose of a new entry is read at once; if it is
        // not finite, the defaults stand: the origin, no rotation and unit scale.
        auto& slot = tracked[&obj];
        if (!slot) {
            slot = std::make_unique<TrackedObject>();
            slot->obj = &obj;
            trackedList.push_back(slot.get());
            ReadPose(*slot);
        }
        return slot.get();
    }

    void Untrack(TrackedObject* t) {
        // The entry is shared by the object's colliders and its body, so it goes only when the
        // last of them has gone.
        if (!t || !t->colliders.empty() || t->body) return;
        std::erase(trackedList, t);
        tracked.erase(t->obj);
    }

    bool ChainChanged(const TrackedObject& t) const {
        // Walks the present parents alongside the stored links. A new parent shows by its address,
        // and a shortened chain by the final count: with two ancestors stored and one parent left,
        // i ends at 1 and the chain counts as changed.
        const Transform* tr = &t.obj->transform();
        if (!SameLink(t.self, tr)) return true;
        size_t i = 0;
        for (tr = tr->parent(); tr; tr = tr->parent(), ++i)
            if (i >= t.ancestors.size() || !SameLink(t.ancestors[i], tr)) return true;
        return i != t.ancestors.size();
    }

    void Snapshot(TrackedObject& t) {
        const Transform* tr = &t.obj->transform();
        ReadLink(t.self, tr);
        t.ancestors.clear();
        for (tr = tr->parent(); tr; tr = tr->parent()) ReadLink(t.ancestors.emplace_back(), tr);
    }

    // Reads the world pose of the object; false (pose kept) when it is not finite.
    bool ReadPose(TrackedObject& t) {
        // Taken before the check, so that a bad pose is not read again at each sync but only once
        // the transform changes.
        Snapshot(t);
        const Transform& tr = t.obj->transform();
        const glm::vec3 p = tr.position(), s = tr.lossyScale();
        const glm::quat r = tr.rotation();
        if (!Finite(p) || !Finite(r) || !Finite(s)) {
            if (!t.warnedPose)
                Log::Warning("Physics: \"{}\" has a non-finite position, rotation or scale; its "
                             "colliders stay where they were",
                             t.obj->name);
            t.warnedPose = true;
            return false;
        }
        t.pos = p;
        t.rot = SafeRotation(r);
        t.scale = s;
        return true;
    }

    // --- colliders ---------------------------------------------------------------------------

    static glm::vec3 ScaleFor(const Collider* c, const TrackedObject& t) {
        return c->IgnoresScale() ? glm::vec3(1.0f) : t.scale;
    }

    void Pose(Collider* c) {
        const TrackedObject& t = *c->tracked_;
        // The offset is scaled, then turned, then added. With the object at (10, 0, 0), no
        // rotation, scale (1, 2, 1) and offset (0, 1, 0), the shape stands at (10, 2, 0).
        c->shapePos_ = t.pos + t.rot * (c->ShapeOffset() * ScaleFor(c, t));
        // An upright collider drops the object's rotation for its shape, though its offset above
        // still turns with the object.
        c->shapeRot_ = c->Upright() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : t.rot;
    }

    static int GroupOf(const Collider* c) {
        // Being a trigger decides first. Otherwise a collider with neither a body nor the
        // Controller kind is static, and a non-kinematic body makes it dynamic.
        const Rigidbody* rb = c->body_;
        const bool moving = rb || c->kind() == ColliderKind::Controller;
        if (c->isTrigger_) return moving ? kMovingTrigger : kStaticTrigger;
        if (!moving) return kStatic;
        return rb && !rb->kinematic_ ? kDynamic : kMover;
    }

    void WakeBodiesNear(const btVector3& lo, const btVector3& hi) {
        // A sleeping body does not notice that the static things around it have changed, so
        // without this it could hang in the air after its floor was taken away.
        if (bodies.empty()) return;
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (!obj->isStaticOrKinematicObject()) obj->activate(true);
                return true;
            }
        } waker;
        // The box is widened a little, so that bodies resting on the surface are found and not
        // just those overlapping it.
        broadphase->aabbTest(lo - btVector3(0.05f, 0.05f, 0.05f),
                             hi + btVector3(0.05f, 0.05f, 0.05f), waker);
    }

    void WakeAround(btCollisionObject* obj) {
        btVector3 lo, hi;
        obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
        WakeBodiesNear(lo, hi);
    }

    void Insert(Collider* c) {
        // Does nothing for a collider already in the world or one without a shape, so callers need
        // not check.
        if (c->live_ || !c->shape_) return;
        // A bound collider is represented by its body's Bullet object; object_ then lies idle
        // until the body is unbound.
        btCollisionObject* obj =
            c->body_ ? static_cast<btCollisionObject*>(c->body_->body_.get()) : c->object_.get();
        // The same object may come back in another role, so the role flags are cleared and worked
        // out anew.
        int flags = obj->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Contacts are still found for such an object, which UpdateTriggers needs, but nothing is
        // pushed by them.
        if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        const int group = GroupOf(c);
        const bool staticObject = !c->body_ && c->kind() != ColliderKind::Controller;
        if (staticObject)
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        else if (!c->body_ || c->body_->kinematic_)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Flags and pose must be set before the object is added: Bullet sorts it by its flags and
        // computes its first bounds from its transform.
        obj->setCollisionFlags(flags);
        // Leads back from Bullet's object to the collider in the ray test and in UpdateTriggers.
        obj->setUserPointer(c);
        const btTransform pose = ToBt(c->shapePos_, c->shapeRot_);
        obj->setWorldTransform(pose);
        if (c->body_) {
            btRigidBody* body = c->body_->body_.get();
            body->setInterpolationWorldTransform(pose);
            world->addRigidBody(body, group, MaskOf(group));
            if (c->body_->kinematic_)
                body->setActivationState(DISABLE_DEACTIVATION);
            else {
                // The plain setter does not leave DISABLE_DEACTIVATION, which a body that was
                // kinematic until now still carries, so the state has to be forced.
                body->forceActivationState(ACTIVE_TAG);
                body->activate(true);
            }
        } else {
            world->addCollisionObject(obj, group, MaskOf(group));
            obj->forceActivationState(staticObject ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        }
        c->live_ = obj;
        if (c->isTrigger_) ++triggerCount;
        // Bodies asleep where a static collider appears have to react to it.
        if (staticObject) WakeAround(obj);
    }

    void Extract(Collider* c) {
        btCollisionObject* obj = c->live_;
        if (!obj) return;
        const bool staticObject = obj->isStaticObject();
        btVector3 lo, hi;
        // The bounds are noted here for waking the neighbours, which is done once the object is
        // out of the world.
        if (staticObject) obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
        if (auto* body = btRigidBody::upcast(obj))
            world->removeRigidBody(body);
        else
            world->removeCollisionObject(obj);
        c->live_ = nullptr;
        // Relies on isTrigger_ still having the value it had at Insert.
        if (c->isTrigger_) --triggerCount;
        if (staticObject) WakeBodiesNear(lo, hi);
    }

    void RebuildShape(Collider* c, const glm::vec3& scale) {
        // Must come first: Bullet still points to the old shape, which CreateShape may refill or
        // destroy.
        Extract(c);
        c->shape_ = c->CreateShape(scale, std::move(c->shape_));
        c->shapeScale_ = scale;
        c->shapeDirty_ = false;
        // Records the mesh and version just built from, so that SyncTransforms does not queue the
        // collider again for the same change.
        for (Polled& p : polled)
            if (p.c == c) {
                p.mesh = c->SourceMesh();
                p.version = p.mesh ? p.mesh->version() : 0;
            }
        if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
        c->object_->setCollisionShape(c->shape_.get());
        // A bound body takes over the new shape and the mass properties that follow from it. If
        // there is no shape any more, it lets go of the collider, and Refresh may then find it
        // another.
        if (Rigidbody* rb = c->body_) {
            if (c->shape_)
                ApplyBodyShape(rb);
            else
                Unbind(rb);
        }
    }

    void Refresh(Collider* c) {
        TrackedObject& t = *c->tracked_;
        const glm::vec3 scale = ScaleFor(c, t);
        // The scale is built into the shape, so a change of scale needs a rebuild where a move or
        // turn needs only a new pose.
        if (c->shapeDirty_ || scale != c->shapeScale_) RebuildShape(c, scale);
        Pose(c);
        if (c->live_)
            MoveLive(c);
        else
            Insert(c);
        // A body added before any collider had a shape gets its collider here, once a box or
        // capsule has been built.
        if (t.body && !t.body->collider_) TryBind(t);
    }

    // Puts the Bullet object of a collider at its new pose.
    void MoveLive(Collider* c) {
        btCollisionObject* obj = c->live_;
        const btTransform pose = ToBt(c->shapePos_, c->shapeRot_);
        const bool staticObject = obj->isStaticObject();
        btVector3 lo, hi;
        // Where the object stands until now; both this place and the new one are woken below,
        // since bodies may have rested on the old one and may be touched at the new one.
        if (staticObject) obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
        obj->setWorldTransform(pose);
        if (auto* body = btRigidBody::upcast(obj)) {
            if (!body->isKinematicObject()) {
                // Moved by hand: a teleport that keeps the body's velocity.
                body->setInterpolationWorldTransform(pose);
                body->activate(true);
            }
        }
        // The world is told not to refresh the bounds of sleeping objects, so without this call
        // rays and contacts would still look for the collider at its old place.
        world->updateSingleAabb(obj);
        if (staticObject) {
            WakeBodiesNear(lo, hi);
            WakeAround(obj);
        }
    }

    void QueueDirty(Collider* c) {
        // The flag keeps a collider from being queued twice, however many changes are reported
        // before the next sync.
        if (c->queuedDirty_) return;
        c->queuedDirty_ = true;
        dirty.push_back(c);
    }

    // --- rigid bodies ------------------------------------------------------------------------

    static bool CanShape(const Collider* c) {
        // Mesh and controller colliders cannot give a body its shape; with one of them alone the
        // body stays unbound.
        return c->shape_ && (c->kind() == ColliderKind::Box || c->kind() == ColliderKind::Capsule);
    }

    void TryBind(TrackedObject& t) {
        Rigidbody* rb = t.body;
        if (!rb || rb->collider_) return;
        // The first usable collider in the order of registration wins; the object's others are
        // carried along by WriteBackBodies.
        for (Collider* c : t.colliders)
            if (CanShape(c)) {
                Bind(rb, c);
                return;
            }
    }

    void Bind(Rigidbody* rb, Collider* c) {
        // The collider has to leave as a static object before it has a body, because it returns as
        // a different Bullet object.
        Extract(c);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c->shape_.get());
        rb->body_ = std::make_unique<btRigidBody>(info);
        // Both links are needed before the next calls: ApplyBodyShape reaches the shape through
        // collider_, and Insert picks the Bullet object through body_.
        rb->collider_ = c;
        c->body_ = rb;
        ApplyBodyShape(rb);
        rb->body_->setLinearVelocity(ToBt(rb->velocity_));
        rb->body_->setAngularVelocity(ToBt(rb->angularVelocity_));
        Insert(c);
    }

    // With `reinsert`, the collider goes back into the world as a plain static one.
    void Unbind(Rigidbody* rb, bool reinsert = true) {
        Collider* c = rb->collider_;
        if (!c) return;
        // Kept in the component because the Bullet body is destroyed below; Bind gives them to the
        // next one, so motion survives a change of collider.
        rb->velocity_ = ToGlm(rb->body_->getLinearVelocity());
        rb->angularVelocity_ = ToGlm(rb->body_->getAngularVelocity());
        // Must run while body_ is still set and the Bullet body exists, since the world holds a
        // pointer to it.
        Extract(c);
        c->body_ = nullptr;
        rb->collider_ = nullptr;
        rb->body_.reset();
        if (reinsert && c->world_ && c->shape_) Insert(c);
    }

    // Mass, inertia, gravity and the motion settings of a bound body from its component.
    void ApplyBodyShape(Rigidbody* rb) {
        btRigidBody* body = rb->body_.get();
        btCollisionShape* shape = rb->collider_->shape_.get();
        body->setCollisionShape(shape);
        btVector3 inertia(0, 0, 0);
        // Bullet takes zero mass to mean that forces cannot move the body.
        const float mass = rb->kinematic_ ? 0.0f : rb->mass_;
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        // This also sets or clears Bullet's static flag by the mass. The body must therefore be
        // out of the world here and go back through Insert, which sets the flags again.
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
        body->setDamping(0.0f, 0.05f);
        body->setAngularFactor(rb->freezeRotation_ ? 0.0f : 1.0f);
        int flags = body->getFlags();
        if (rb->useGravity_) {
            body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            // Bullet stores gravity as a force worked out from the mass, so this has to follow
            // setMassProps.
            body->setGravity(ToBt(gravity));
        } else {
            // Without this flag, adding the body to the world or changing the world's gravity
            // would give it gravity again.
            body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        // Blocks fall fast next to one-sided chunk surfaces; sweep them when a step moves them
        // by more than a good part of their size.
        btVector3 center;
        btScalar radius;
        shape->getBoundingSphere(center, radius);
        // With a bounding radius of 1, a step that moves the body by more than 0.5 is swept with a
        // sphere of radius 0.4.
        body->setCcdMotionThreshold(radius * 0.5f);
        body->setCcdSweptSphereRadius(radius * 0.4f);
    }

    void WriteBackBodies() {
        for (Rigidbody* rb : bodies) {
            Collider* c = rb->collider_;
            // Kinematic bodies follow their transform and not the other way round, and a sleeping
            // body has not moved.
            if (!c || rb->kinematic_ || !rb->body_->isActive()) continue;
            const btTransform& pose = rb->body_->getWorldTransform();
            c->shapePos_ = ToGlm(pose.getOrigin());
            c->shapeRot_ = SafeRotation(ToGlm(pose.getRotation()));
            TrackedObject& t = *c->tracked_;
            const glm::quat rot = c->shapeRot_;
            // Undoes Pose: a shape at (10, 2, 0) with offset (0, 1, 0), scale (1, 2, 1) and no
            // rotation puts the object back at (10, 0, 0).
            const glm::vec3 pos = c->shapePos_ - rot * (c->ShapeOffset() * ScaleFor(c, t));
            Transform& tr = t.obj->transform();
            tr.SetPosition(pos);
            tr.SetRotation(rot);
            t.pos = pos;
            t.rot = rot;
            // Without a fresh snapshot the next sync would take this write for a move by hand and
            // teleport the body. Tracked child objects still see their ancestor's link change and
            // follow at that sync.
            Snapshot(t);
            // The object's other colliders are not part of the body, so they are moved after it
            // one by one.
            for (Collider* other : t.colliders)
                if (other != c && other->live_) {
                    Pose(other);
                    MoveLive(other);
                }
        }
    }

    void UpdateTriggers() {
        std::vector<TriggerTracker::Overlap> overlaps;
        const int n = dispatcher->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            auto* a = static_cast<Collider*>(m->getBody0()->getUserPointer());
            auto* b = static_cast<Collider*>(m->getBody1()->getUserPointer());
            if (!a || !b || a == b || !(a->isTrigger_ || b->isTrigger_)) continue;
            if (!a->live_ || !b->live_ || !Alive(a) || !Alive(b)) continue;
            // Bullet keeps a manifold for pairs that are merely close, so one contact with
            // negative distance, a real overlap, is required.
            bool touching = false;
            for (int p = 0; p < m->getNumContacts() && !touching; ++p)
                touching = m->getContactPoint(p).getDistance() < 0.0f;
            if (touching) overlaps.emplace_back(a, b);
        }
        // Handed over even when empty, as this is the complete set of overlaps for the step.
        triggers.Update(overlaps);
    }
};

bool PhysicsWorld::Impl::RayVisitor::process(const btBroadphaseProxy* proxy) {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* c = static_cast<Collider*>(obj->getUserPointer());
    if (!c || c == q.ignore) return true;
    if (c->isTrigger() && !q.hitTriggers) return true;
    // A layer outside 0 .. 31 has no bit, so its colliders are not hit by any mask.
    if ((LayerMask::Bit(c->layer()) & q.layerMask) == 0) return true;
    if (!Alive(c)) return true;
    // The ray is taken into the shape's own space, where RaycastShape works. Turning and shifting
    // keep lengths, so the distance it returns holds in the world as well; scale is already in the
    // shape.
    const glm::quat inv = glm::conjugate(c->shapeRotation());
    const glm::vec3 o = inv * (q.origin - c->shapePosition());
    const glm::vec3 d = inv * q.direction;
    float t = 0.0f;
    glm::vec3 n(0.0f);
    int tri = -1;
    // When looking for the nearest hit, each test is cut off at the best distance so far, so
    // farther colliders drop out early.
    if (!c->RaycastShape(o, d, all ? limit : best, q.hitBackfaces, t, n, tri)) return true;
    RaycastHit h;
    h.distance = t;
    h.point = q.origin + q.direction * t;
    h.normal = glm::normalize(c->shapeRotation() * n);
    h.collider = c;
    h.triangleIndex = tri;
    // The first hit is taken whatever its distance, because one exactly at the ray's end equals
    // the starting value of best and would fail the comparison.
    if (all) {
        hits->push_back(h);
    } else if (!found || t < best) {
        best = t;
        nearest = h;
        found = true;
    }
    // A hit does not end the walk: boxes do not come sorted by distance, so a later one may still
    // be nearer.
    return true;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // The scene is going away with whatever is still registered; let go without reports.
    Impl& w = *impl_;
    // Bodies come before colliders, as Unbind still needs the collider and the Bullet world; false
    // keeps it from putting the collider back.
    for (Rigidbody* rb : std::vector<Rigidbody*>(w.bodies)) {
        w.Unbind(rb, false);
        rb->world_ = nullptr;
    }
    for (Collider* c : std::vector<Collider*>(w.colliders)) {
        w.Extract(c);
        c->world_ = nullptr;
        // The entries it points to are freed together with this world.
        c->tracked_ = nullptr;
        c->slot_ = -1;
        c->queuedDirty_ = false;
    }
    w.colliders.clear();
    w.bodies.clear();
    w.triggers.Clear();
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    // The world is made on first use, so a scene without physics calls has none.
    if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
    return scene.AddSystem<PhysicsWorld>();
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return *impl_->world;
}

void PhysicsWorld::Add(Collider* c) {
    Impl& w = *impl_;
    c->world_ = this;
    // The collider must not be registered yet. No shape is built here; that waits for the next
    // sync, so several changes made before it cost one build.
    c->slot_ = static_cast<int>(w.colliders.size());
    w.colliders.push_back(c);
    TrackedObject* t = w.Track(c->sceneObject());
    c->tracked_ = t;
    t->colliders.push_back(c);
    // The null mesh means nothing to compare yet; RebuildShape fills in the mesh and version.
    if (c->kind() == ColliderKind::Mesh) w.polled.push_back({c, nullptr, 0});
    c->shapeDirty_ = true;
    w.QueueDirty(c);
}

void PhysicsWorld::Remove(Collider* c, bool reportExits) {
    Impl& w = *impl_;
    if (c->world_ != this) return;
    // Unbound without going back in, since the collider is about to leave altogether; the body
    // keeps its velocity for another one.
    if (c->body_) w.Unbind(c->body_, false);
    w.Extract(c);
    w.triggers.Forget(c, reportExits);
    const int slot = c->slot_;
    // The last collider fills the gap: taking slot 0 out of three moves the one in slot 2 to slot
    // 0. If the collider is itself the last, it is written onto itself and then popped.
    w.colliders[slot] = w.colliders.back();
    w.colliders[slot]->slot_ = slot;
    w.colliders.pop_back();
    if (c->queuedDirty_) std::erase(w.dirty, c);
    // No virtual calls here: this also runs from ~Collider.
    std::erase_if(w.polled, [c](const Impl::Polled& p) { return p.c == c; });
    TrackedObject* t = c->tracked_;
    std::erase(t->colliders, c);
    c->world_ = nullptr;
    c->tracked_ = nullptr;
    c->slot_ = -1;
    c->queuedDirty_ = false;
    // Makes sure the shape is built afresh if the collider is added again.
    c->shapeDirty_ = true;
    // The body may take another collider of the object; this one is already off the list and
    // cannot be picked. Untrack comes last because it may free the entry.
    if (t->body) w.TryBind(*t);
    w.Untrack(t);
}

void PhysicsWorld::QueueDirty(Collider* c) {
    if (c->world_ == this) impl_->QueueDirty(c);
}

void PhysicsWorld::TriggerChanged(Collider* c, bool on) {
    Impl& w = *impl_;
    const bool wasLive = c->world_ == this && c->live_;
    // Taken out under the old setting and put back under the new one, which keeps triggerCount
    // right and gives the object its new group and flags. A collider that is not live gets them at
    // its next Insert.
    if (wasLive) w.Extract(c);
    c->isTrigger_ = on;
    if (wasLive) w.Insert(c);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    Impl& w = *impl_;
    TrackedObject* t = w.Track(rb->sceneObject());
    if (t->body && t->body != rb) {
        Log::Warning("Physics: \"{}\" has more than one Rigidbody; only the first moves it",
                     rb->sceneObject().name);
        w.Untrack(t);
        // The refused body keeps its world_ unset, so RemoveBody and BodySettingsChanged ignore it
        // later.
        return;
    }
    rb->world_ = this;
    t->body = rb;
    w.bodies.push_back(rb);
    // May find nothing yet, as colliders added just before have no shape until the next sync;
    // Refresh then tries again.
    w.TryBind(*t);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& w = *impl_;
    if (rb->world_ != this) return;
    // The collider stays in the world and turns into a static one.
    w.Unbind(rb);
    std::erase(w.bodies, rb);
    auto it = w.tracked.find(&rb->sceneObject());
    if (it != w.tracked.end() && it->second->body == rb) {
        it->second->body = nullptr;
        w.Untrack(it->second.get());
    }
    rb->world_ = nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
    Impl& w = *impl_;
    Collider* c = rb->collider_;
    // A body without a collider needs nothing now: Bind reads the settings when it gets one.
    if (rb->world_ != this || !c) return;
    // A change to or from kinematic alters the group and flags, which Bullet takes in when the
    // body is added. The same Bullet body goes back, so it keeps its velocity.
    w.Extract(c);
    w.ApplyBodyShape(rb);
    w.Insert(c);
}

void PhysicsWorld::ObjectMovedBy(SceneObject& obj) {
    Impl& w = *impl_;
    auto it = w.tracked.find(&obj);
    if (it == w.tracked.end()) return;
    TrackedObject& t = *it->second;
    // This also renews the snapshot, so the next sync does not handle the same move a second time.
    if (!w.ReadPose(t)) return;
    for (Collider* c : t.colliders)
        if (c->live_ && !c->shapeDirty_) {
            w.Pose(c);
            w.MoveLive(c);
        }
}

void PhysicsWorld::SyncTransforms() {
    Impl& w = *impl_;
    for (const Impl::Polled& p : w.polled)
        // A collider given another mesh is dirty already, and its old mesh may be gone.
        if (!p.c->shapeDirty_ && p.mesh && p.mesh->version() != p.version) {
            p.c->shapeDirty_ = true;
            w.QueueDirty(p.c);
        }
    for (TrackedObject* t : w.trackedList) {
        if (!w.ChainChanged(*t)) continue;
        if (!w.ReadPose(*t)) continue;
        for (Collider* c : t->colliders) {
            if (c->queuedDirty_) continue; // placed when the queue is worked off below
            // These need Refresh for a new shape or a first Insert; the others take the short way
            // of a new pose alone.
            if (!c->live_ || c->shapeDirty_ || Impl::ScaleFor(c, *t) != c->shapeScale_) {
                w.QueueDirty(c);
                continue;
            }
            w.Pose(c);
            w.MoveLive(c);
        }
    }
    // Refreshing never queues more work, but keep the loop honest if it ever does.
    while (!w.dirty.empty()) {
        // Worked from a copy, so that the queue can grow without disturbing the loop; the flag is
        // cleared before Refresh so that a collider could be queued again.
        std::vector<Collider*> batch;
        batch.swap(w.dirty);
        for (Collider* c : batch) {
            c->queuedDirty_ = false;
            if (c->world_ == this) w.Refresh(c);
        }
    }
}

void PhysicsWorld::FixedStep() {
    Impl& w = *impl_;
    // The step has to start from the transforms as they stand now, with queued colliders in place.
    SyncTransforms();
    const glm::vec3 g = Physics::gravity();
    if (g != w.gravity) {
        w.gravity = g;
        w.world->setGravity(ToBt(g)); // reaches every body that uses gravity
    }
    for (Rigidbody* rb : w.bodies)
        if (!rb->collider_ && !rb->warnedNoShape_) {
            rb->warnedNoShape_ = true;
            Log::Warning("Physics: the Rigidbody of \"{}\" has no box or capsule collider to give "
                         "it a shape; it does not move",
                         rb->sceneObject().name);
        }
    // With neither bodies nor live triggers nothing could move or be reported, so the simulation
    // is skipped.
    if (!w.bodies.empty() || w.triggerCount > 0) {
        // With zero substeps Bullet takes one step of exactly the given length, without saving up
        // time or interpolating poses.
        w.world->stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
        w.WriteBackBodies();
    }
    // The tracker may still have work after the last live trigger has gone, so the count alone
    // does not decide.
    if (w.triggerCount > 0 || w.triggers.hasWork()) w.UpdateTriggers();
}

void PhysicsWorld::OnSceneUnload() {
    impl_->triggers.DropEnded();
}

bool PhysicsWorld::Raycast(const RayQuery& query, RaycastHit& hit) {
    if (query.sync) SyncTransforms();
    Impl& w = *impl_;
    // The negated comparison also turns away NaN.
    if (w.colliders.empty() || !(query.maxDistance >= 0.0f)) return false;
    float length = query.maxDistance;
    if (!std::isfinite(length)) {
        // An endless ray needs only reach the far side of everything there is.
        btVector3 lo, hi;
        w.broadphase->getBroadphaseAabb(lo, hi);
        // On each axis, the farther side of the world's bounds as seen from the origin. From (0,
        // 0, 0) with bounds (-3, 0, 0) to (1, 4, 0) this is (3, 4, 0), which gives a length of 5 +
        // 1 = 6.
        const glm::vec3 far =
            glm::max(glm::abs(ToGlm(lo) - query.origin), glm::abs(ToGlm(hi) - query.origin));
        length = glm::length(far) + 1.0f;
        if (!std::isfinite(length)) return false;
    }
    Impl::RayVisitor visitor(query, length, false);
    const glm::vec3 to = query.origin + query.direction * visitor.reach();
    w.broadphase->rayTest(ToBt(query.origin), ToBt(to), visitor);
    if (!visitor.found) return false;
    hit = visitor.nearest;
    return true;
}

void PhysicsWorld::RaycastAll(const RayQuery& query, std::vector<RaycastHit>& hits) {
    // Cleared before any early return, so the caller does not find hits from an earlier query.
    hits.clear();
    if (query.sync) SyncTransforms();
    Impl& w = *impl_;
    if (w.colliders.empty() || !(query.maxDistance >= 0.0f)) return;
    // The length is found as in Raycast, because the visitor needs a finite one here too.
    float length = query.maxDistance;
    if (!std::isfinite(length)) {
        btVector3 lo, hi;
        w.broadphase->getBroadphaseAabb(lo, hi);
        const glm::vec3 far =
            glm::max(glm::abs(ToGlm(lo) - query.origin), glm::abs(ToGlm(hi) - query.origin));
        length = glm::length(far) + 1.0f;
        if (!std::isfinite(length)) return;
    }
    Impl::RayVisitor visitor(query, length, true);
    // Must be set before the ray test, as the visitor writes through it at the first hit.
    visitor.hits = &hits;
    const glm::vec3 to = query.origin + query.direction * visitor.reach();
    w.broadphase->rayTest(ToBt(query.origin), ToBt(to), visitor);
    // Hits arrive in the order the broadphase finds them. Those at equal distance end up in no
    // particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

} // namespace engine
