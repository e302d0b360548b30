#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {
class Animator;
class CharacterController;
class Material;
} // namespace engine

// One hostile creature of survival mode. It wanders between patrol markers made around where it
// appeared and takes no notice of the player until struck; then it stops for a moment, chases
// at running speed and attacks whenever the player is within reach. A strike flashes its
// material red and knocks it back; the tenth one kills it, and it drops one of its loot objects
// and the extra drop. It takes itself (its `parent`) away once the player is more than 30 units
// off.
class EnemyAI : public engine::Behaviour {
  public:
    EnemyAI();

    // Made one unit along +z from the creature when its loot drops.
    engine::ObjectTemplate SpawnModal;
    std::vector<engine::Ref<engine::SceneObject>> randomPositions;
    // Refreshed every frame from the player singleton.
    engine::Ref<engine::SceneObject> player;
    // Removed (with the creature in it) when the player is far away.
    engine::Ref<engine::SceneObject> parent;
    float attackRange = 2.0f;
    float returnDistance = 15.0f;
    float walkSpeed = 2.0f;
    // The chase runs at runSpeed + 3.
    float runSpeed = 4.0f;
    float collisionCooldown = 5.0f;
    float gravity = -9.81f;
    float groundCheckDistance = 0.2f;

  private:
    engine::Ref<engine::CharacterController> characterController;
    bool isFollowingPlayer = false;
    bool isAttacking = false;
    bool isDead = false;
    engine::Ref<engine::Animator> animator;
    glm::vec3 velocity{0.0f};
    bool isGrounded = false;

  public:
    // Extra damage of one attack: the player loses HitAmount + 0.05 of the health bar.
    float HitAmount = 0.0f;
    float Health = 100.0f;
    // Flashes red when the creature is struck; shared, so every creature drawn with it flashes.
    std::shared_ptr<engine::Material> material;

  private:
    glm::vec4 originalEmissionColor{0.0f};

  public:
    // Loot; one is chosen at random on death.
    std::vector<engine::ObjectTemplate> SpawnObjects;
    int randomPositionsCount = 5;
    float randomPositionRange = 10.0f;
    // How fast the sideways part of a knock-back dies away, per second: at 6 a push is down to
    // a twentieth of its speed after half a second.
    float knockBackDamping = 6.0f;

  private:
    glm::vec3 currentPatrolTarget{0.0f};
    glm::vec3 lastPosition{0.0f};
    float stuckThreshold = 0.5f;
    float stuckTimer = 0.0f;

  public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The player's strike landed.
    void OnHit();

    // --- run-time state, for the run report and tests
    bool following() const { return isFollowingPlayer; }
    bool attacking() const { return isAttacking; }
    bool dead() const { return isDead; }
    // Creatures the player has killed since the game started, in every game scene.
    static int killCount() { return kills_; }
    // Strikes that landed on a creature, in every game scene.
    static int strikeCount() { return strikes_; }
    bool grounded() const { return isGrounded; }
    const glm::vec3& knockBackVelocity() const { return velocity; }
    const glm::vec3& patrolTarget() const { return currentPatrolTarget; }
    float stuckTime() const { return stuckTimer; }

    const char* TypeName() const override { return "EnemyAI"; }

  private:
    void Patrol();
    void SetRandomPatrolPoint();
    void MoveTowards(glm::vec3 target, float speed);
    void CheckForStuck();
    void GenerateRandomPositions();
    void SetEmissionRed();
    void ResetEmissionColor();
    void Die();
    void SpawnLoot();
    engine::Routine AttackPlayer();
    engine::Routine DelayedFollowPlayer();

    void MoveController(const glm::vec3& motion);
    void SetAnimatorBool(const char* name, bool value);
    float PlayerHealth() const;

    // Flash resets scheduled and not yet run (the scene drops them when the creature goes).
    int pendingResets_ = 0;
    static int& kills_;
    static int& strikes_;
};
