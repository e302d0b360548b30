/*
 * Keeps a bounded number of objects placed on the ground around the player. Each frame takes the
 * player's position, then runs a placement pass when the interval is up and another when the
 * player has moved far enough. A pass walks a grid aligned to the world, drops a ray at each point
 * in range and places a random template where the ground is free. Tracked objects are weak
 * entries: the destroyed ones are erased before the list is used for distances.
 */
#include "game/creatures/SpawnOnSurface.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/creatures/CreatureHolder.h"
#include "game/player/PlayerController.h"
#include "game/world/WorldLinks.h"

using namespace engine;

namespace {

// Compared with > at the start of a pass only, so a pass that begins with ten tracked objects
// still runs and can place several more.
constexpr size_t kMaxTracked = 10;
// Counted from the player's height: with a length of 100 the ray finds ground from 50 units above
// the player to 50 below.
constexpr float kRayStartAbove = 50.0f;
constexpr float kRayLength = 100.0f;

} // namespace

void SpawnOnSurface::Update() {
    const PlayerController* pc = PlayerController::instance;
    if (!pc) return;
    playerPosition = pc->sceneObject().transform().position();

    timeSinceLastSpawn += Time::deltaTime;
    if (timeSinceLastSpawn >= spawnInterval) {
        timeSinceLastSpawn = 0.0f;
        SpawnNearbyObjects();
    }
    CleanupDestroyedObjects();
    // The last position starts at the origin, so a player who begins more than one step from it
    // sets off a pass on the first update. Timed passes leave this position alone.
    if (glm::distance(playerPosition, lastPlayerPosition) > static_cast<float>(chunkSize)) {
        lastPlayerPosition = playerPosition;
        SpawnNearbyObjects();
    }
}

void SpawnOnSurface::SpawnNearbyObjects() {
    if (spawnedObjects.size() > kMaxTracked) return;
    if (objectToSpawn.empty()) {
        if (!warnedEmpty_)
            Log::Warning("SpawnOnSurface on \"{}\" has nothing to place (objectToSpawn is empty)",
                         sceneObject().name);
        warnedEmpty_ = true;
        return;
    }
    const float s = static_cast<float>(chunkSize);
    const int r = chunkLoadRadius;
    const glm::vec3 p = playerPosition;
    const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
    for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j) {
            // Snaps to the world grid, so the points stay put while the player walks inside a
            // cell. With step 16, x = 37 gives 32 and x = -5 gives -16, because floor rounds down
            // below zero too.
            const glm::vec3 c{std::floor(p.x / s) * s + static_cast<float>(i) * s, p.y,
                              std::floor(p.z / s) * s + static_cast<float>(j) * s};
            // Measured flat and before the ray, so points out of range cost no ray cast.
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(c.x, c.z)) >= spawnRange) continue;
            const glm::vec3 ground = GetSurfacePosition(c);
            // The zero vector is how GetSurfacePosition says that the ray hit nothing.
            if (glm::dot(ground, ground) < 1e-10f) continue;
            if (IsPositionOccupied(ground)) continue;
            if (glm::distance(p, ground) <= minDistance) continue;
            const int k = Random::Game().Range(0, static_cast<int>(objectToSpawn.size()));
            SceneObject* o = Instantiate(objectToSpawn[static_cast<size_t>(k)], ground, none);
            // Tracked at once, so the next grid point of this same pass already keeps its distance
            // from it.
            spawnedObjects.push_back(o->ref());
            ++placed_;
        }
}

glm::vec3 SpawnOnSurface::GetSurfacePosition(glm::vec3 chunkCenter) const {
    RaycastHit hit;
    if (Physics::Raycast(chunkCenter + glm::vec3(0.0f, kRayStartAbove, 0.0f), glm::vec3(0, -1, 0),
                         hit, kRayLength, surfaceLayer))
        return hit.point;
    return glm::vec3(0.0f);
}

bool SpawnOnSurface::IsPositionOccupied(glm::vec3 position) {
    // Must come before the loop, which dereferences each entry without testing it.
    CleanupDestroyedObjects();
    for (const Ref<SceneObject>& o : spawnedObjects)
        if (glm::distance(WhereNow(*o), position) < minDistance) return true;
    return false;
}

glm::vec3 SpawnOnSurface::WhereNow(const SceneObject& placed) {
    // A creature template places a holder that stays where it was put while the creature walks
    // off as its child: the creature is what keeps a spot taken.
    if (const CreatureHolder* h = placed.GetComponent<CreatureHolder>())
        if (const SceneObject* c = h->creature.Get()) return c->transform().position();
    return placed.transform().position();
}

void SpawnOnSurface::CleanupDestroyedObjects() {
    std::erase_if(spawnedObjects, [](const Ref<SceneObject>& o) { return !o; });
}

namespace {

// The world switches the spawner on once a survival game has run for a while.
[[maybe_unused]] const bool kWorldLinked = [] {
    WorldLinks::Get().enableSpawner = [](SpawnOnSurface& spawner) { spawner.SetEnabled(true); };
    return true;
}();

} // namespace
