#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// Places creatures on the ground around the player in survival mode: a square grid of points
// around the player, the ground found under each by a downward ray, and a random template put
// there unless something it placed or the player is too close, or it already keeps track of
// more than ten objects. A pass runs once a second and whenever the player has moved more than
// one grid step since the last such pass. The game scene holds it switched off; the world
// switches it on 10 s into a survival game.
class SpawnOnSurface : public engine::Behaviour {
  public:
    // Not read: the player is the player singleton.
    engine::Ref<engine::SceneObject> Player;
    std::vector<engine::ObjectTemplate> objectToSpawn;
    // Horizontal radius around the player within which grid points are used.
    float spawnRange = 50.0f;
    // Least distance of a new object from every tracked object and from the player.
    float minDistance = 10.0f;
    // The layers the ground ray can hit; the terrain's.
    uint32_t surfaceLayer = 0;
    // Grid step in world units, and the movement that triggers a pass.
    int chunkSize = 16;
    // Grid points on each side of the player's grid cell.
    int chunkLoadRadius = 3;

  private:
    glm::vec3 playerPosition{0.0f};
    glm::vec3 lastPlayerPosition{0.0f};

  public:
    // What this spawner placed and is still in the scene.
    std::vector<engine::Ref<engine::SceneObject>> spawnedObjects;

  private:
    float timeSinceLastSpawn = 0.0f;
    float spawnInterval = 1.0f;

  public:
    void Update() override;

    // One placement pass around the player's position.
    void SpawnNearbyObjects();
    // The ground point under a grid point, or the zero vector when there is none.
    glm::vec3 GetSurfacePosition(glm::vec3 chunkCenter) const;
    // Whether a tracked object is closer than minDistance to `position`, where it is now.
    bool IsPositionOccupied(glm::vec3 position);
    // Where a placed object is now: its creature's place for a creature holder.
    static glm::vec3 WhereNow(const engine::SceneObject& placed);
    void CleanupDestroyedObjects();

    // How many objects this spawner has placed since the scene started.
    int placedCount() const { return placed_; }

    const char* TypeName() const override { return "SpawnOnSurface"; }

  private:
    int placed_ = 0;
    bool warnedEmpty_ = false;
};
