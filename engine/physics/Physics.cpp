/*
 * Checks the caller's arguments and hands the work to the PhysicsWorld of the current scene. A ray
 * goes through MakeQuery, which refuses bad input and fills a RayQuery, and then through
 * CurrentWorld, which finds the world; a failure in either is logged and gives no hit. Gravity is
 * kept here and not in a world, so it can be set while there is no scene.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// References to the engine state's own flags: a write through either name is seen through the
// other.
bool& Physics::queriesHitTriggers = EngineState::physics.queriesHitTriggers;
bool& Physics::queriesHitBackfaces = EngineState::physics.queriesHitBackfaces;

namespace {

glm::vec3 g_gravity(0.0f, -9.81f, 0.0f);

PhysicsWorld* CurrentWorld(const char* what) {
    if (!Scene::HasCurrent()) {
        Log::Warning("Physics.{}: there is no current scene to query", what);
        return nullptr;
    }
    return &PhysicsWorld::Of(Scene::Current());
}

// Fills q and returns true, or logs and leaves q as it was. The direction is scaled to unit
// length, so that distances along the ray are world distances: (0, 3, 4) has length 5 and becomes
// (0, 0.6, 0.8).
bool MakeQuery(const char* what, const glm::vec3& origin, const glm::vec3& direction,
               float maxDistance, uint32_t layerMask, TriggerHits triggers,
               PhysicsWorld::RayQuery& q) {
    if (!physics_detail::Finite(origin) || !physics_detail::Finite(direction)) {
        Log::Warning("Physics.{}: the ray's origin and direction must be finite", what);
        return false;
    }
    const float len = glm::length(direction);
    // Finite components can still square to zero or overflow to infinity, so the length is tested
    // as well.
    if (!(len > 1e-12f) || !std::isfinite(len)) {
        Log::Warning("Physics.{}: the ray's direction has no usable length", what);
        return false;
    }
    // Written as a negated comparison so that NaN is refused too; zero and infinity pass.
    if (!(maxDistance >= 0.0f)) {
        Log::Warning("Physics.{}: maximum distance {} is not a distance", what, maxDistance);
        return false;
    }
    q.origin = origin;
    q.direction = direction / len;
    q.maxDistance = maxDistance;
    q.layerMask = layerMask;
    q.hitTriggers = triggers == TriggerHits::Collide ||
                    (triggers == TriggerHits::AsSet && Physics::queriesHitTriggers);
    q.hitBackfaces = Physics::queriesHitBackfaces;
    return true;
}

} // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, TriggerHits triggers) {
    PhysicsWorld::RayQuery q;
    if (!MakeQuery("Raycast", origin, direction, maxDistance, layerMask, triggers, q)) return false;
    PhysicsWorld* world = CurrentWorld("Raycast");
    // The caller's hit is written only when true is returned.
    return world && world->Raycast(q, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, TriggerHits triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            TriggerHits triggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld::RayQuery q;
    if (!MakeQuery("RaycastAll", origin, direction, maxDistance, layerMask, triggers, q))
        return hits;
    if (PhysicsWorld* world = CurrentWorld("RaycastAll")) world->RaycastAll(q, hits);
    return hits;
}

glm::vec3 Physics::gravity() {
    return g_gravity;
}

void Physics::SetGravity(const glm::vec3& g) {
    if (!physics_detail::Finite(g)) {
        Log::Warning("Physics.SetGravity: gravity must be finite; keeping ({}, {}, {})",
                     g_gravity.x, g_gravity.y, g_gravity.z);
        return;
    }
    g_gravity = g;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = CurrentWorld("SyncTransforms")) world->SyncTransforms();
}

} // namespace engine
