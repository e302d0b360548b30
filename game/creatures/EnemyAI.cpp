/*
 * Runs a creature that patrols around its starting place, chases and attacks the player, and
 * reacts to being struck. Start sets up the markers and the first target; from then on Update
 * picks attack, chase or patrol, then applies knock-back and gravity as a second move. OnHit comes
 * from outside, through a link set at program start or by its registered name, and hands over to
 * Die once health runs out. Routines and delayed calls carry what takes time: the attack cooldown,
 * the return to the chase, the red flash and the loot.
 */
#include "game/creatures/EnemyAI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundEffectManager.h"
#include "game/menus/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLinks.h"
#include "game/state/GameState.h"

using namespace engine;

// References into GameState, so the totals are shared by all creatures and outlast each one.
int& EnemyAI::kills_ = GameState::creatures.kills;
int& EnemyAI::strikes_ = GameState::creatures.strikes;

namespace {

constexpr float kRemovalDistance = 30.0f;
constexpr float kChaseBonus = 3.0f;
constexpr float kAttackCooldown = 1.5f;
constexpr float kFollowDelay = 1.0f;
constexpr float kFlashSeconds = 0.5f;
// Must stay below kRemoveAfterDeath: the loot call waits on the creature itself and needs its
// position before the object goes.
constexpr float kLootDelay = 0.9f;
constexpr float kRemoveAfterDeath = 1.0f;
constexpr float kKnockBack = 3.0f;
constexpr float kStuckSeconds = 2.0f;
constexpr float kMarkerReached = 0.5f;
constexpr const char* kEmissionColor = "_EmissionColor";
constexpr const char* kEmission = "_EMISSION";

// Unit length, or zero for a vector too short to have a direction.
glm::vec3 DirectionOf(glm::vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

void PlayEffect(SoundEffectManager::SoundEffectType type) {
    if (SoundEffectManager* s = SoundEffectManager::instance.Get()) s->PlaySound(type);
}

} // namespace

EnemyAI::EnemyAI() {
    RegisterMethod("ResetEmissionColor", [this] { ResetEmissionColor(); });
    RegisterMethod("SpawnLoot", [this] { SpawnLoot(); });
    // The player's strike, and scripts standing in for it.
    RegisterMethod("OnHit", [this] { OnHit(); });
}

void EnemyAI::Start() {
    if (auto* cc = sceneObject().GetComponent<CharacterController>())
        characterController = cc->ref<CharacterController>();
    if (auto* a = sceneObject().GetComponent<Animator>()) animator = a->ref<Animator>();
    SetAnimatorBool("IsRunning", true);
    if (material) originalEmissionColor = material->GetColor(kEmissionColor);
    GenerateRandomPositions();
    SetRandomPatrolPoint();
    lastPosition = transform().position();
}

void EnemyAI::OnDestroy() {
    // A reset still waiting would never come: the material is shared, so it would stay red on
    // every creature drawn with it.
    if (pendingResets_ > 0) ResetEmissionColor();
}

void EnemyAI::Update() {
    if (PlayerController* pc = PlayerController::instance) player = pc->sceneObject().ref();
    SceneObject* p = player.Get();
    if (!p || isDead) return;
    // Behind the pause menu or a full-screen ad the player can neither see nor answer an attack.
    if (PauseMenu::WorldHeld()) return;

    const glm::vec3 pos = transform().position();
    isGrounded = Physics::Raycast(pos, glm::vec3(0, -1, 0), groundCheckDistance);
    // Only downward speed is cleared: gravity would otherwise pile up while standing, whereas the
    // upward part of a knock-back must survive.
    if (isGrounded && velocity.y < 0.0f) velocity.y = 0.0f;

    if (isFollowingPlayer) {
        const glm::vec3 target = p->transform().position();
        // A player in range with an empty health bar is not attacked, only approached. During the
        // cooldown the creature takes no steps of its own in range.
        if (glm::distance(pos, target) <= attackRange && PlayerHealth() > 0.0f) {
            if (!isAttacking) StartRoutine(AttackPlayer());
        } else {
            MoveTowards(target, runSpeed + kChaseBonus);
        }
    } else {
        Patrol();
    }

    const float dt = Time::deltaTime;
    // Exponential decay loses the same share whatever the frame rate: with a damping of 5, one
    // step of 0.1 s keeps 0.61 of the speed, and two of 0.05 s keep 0.78 each, again 0.61.
    const float keep = std::exp(-knockBackDamping * dt);
    velocity.x *= keep;
    velocity.z *= keep;
    velocity.y += gravity * dt;
    MoveController(velocity * dt);

    CheckForStuck();

    // Removal by distance destroys the parent object; it adds no kill and drops no loot.
    if (glm::distance(transform().position(), p->transform().position()) > kRemovalDistance)
        if (SceneObject* whole = parent.Get()) Destroy(whole);
}

void EnemyAI::MoveController(const glm::vec3& motion) {
    // A dead creature's controller is off; it no longer moves.
    if (CharacterController* cc = characterController.Get(); cc && cc->isActiveAndEnabled())
        cc->Move(motion);
}

void EnemyAI::SetAnimatorBool(const char* name, bool value) {
    if (Animator* a = animator.Get()) a->SetBool(name, value);
}

float EnemyAI::PlayerHealth() const {
    const PlayerController* pc = PlayerController::instance;
    const Image* bar = pc ? pc->HealthBar.Get() : nullptr;
    // Without a bar there is nothing to take health from.
    return bar ? bar->fillAmount() : 0.0f;
}

void EnemyAI::MoveTowards(glm::vec3 target, float speed) {
    const glm::vec3 pos = transform().position();
    const glm::vec3 dir = DirectionOf(target - pos);
    MoveController(dir * speed * Time::deltaTime);
    // Height is left out so the creature turns without tilting. The angle runs from +z towards +x:
    // a target one unit along +x gives atan2(1, 0), 90 degrees. One directly above or below leaves
    // the facing alone.
    const glm::vec3 facing{target.x - pos.x, 0.0f, target.z - pos.z};
    if (glm::length(facing) > 1e-5f)
        transform().SetRotation(
            Transform::FromEuler({0.0f, glm::degrees(std::atan2(facing.x, facing.z)), 0.0f}));
}

void EnemyAI::Patrol() {
    MoveTowards(currentPatrolTarget, walkSpeed);
    if (glm::distance(transform().position(), currentPatrolTarget) < kMarkerReached)
        SetRandomPatrolPoint();
}

void EnemyAI::SetRandomPatrolPoint() {
    if (!randomPositions.empty()) {
        // The index relies on Range leaving out its upper bound: with 5 markers it must give 0 to
        // 4.
        const int i = Random::Game().Range(0, static_cast<int>(randomPositions.size()));
        // A marker removed with its parent leaves the target where it was.
        if (SceneObject* m = randomPositions[static_cast<size_t>(i)].Get())
            currentPatrolTarget = m->transform().position();
    }
    stuckTimer = 0.0f;
}

void EnemyAI::CheckForStuck() {
    const glm::vec3 pos = transform().position();
    // The threshold is a distance per frame. One frame with enough movement restarts the count, so
    // only an unbroken slow run longer than kStuckSeconds draws a new point.
    if (glm::distance(lastPosition, pos) < stuckThreshold) {
        stuckTimer += Time::deltaTime;
        if (stuckTimer > kStuckSeconds) {
            SetRandomPatrolPoint();
            stuckTimer = 0.0f;
        }
    } else {
        stuckTimer = 0.0f;
    }
    lastPosition = pos;
}

void EnemyAI::GenerateRandomPositions() {
    randomPositions.clear();
    Transform* holder = transform().parent();
    const glm::vec3 pos = transform().position();
    for (int i = 0; i < randomPositionsCount; ++i) {
        // Each axis is drawn separately, so the markers fill a square: with a range of 10, a
        // corner lies about 14.1 away.
        const float dx = Random::Game().Range(-randomPositionRange, randomPositionRange);
        const float dz = Random::Game().Range(-randomPositionRange, randomPositionRange);
        SceneObject* marker =
            sceneObject().scene().CreateObject("RandomPosition_" + std::to_string(i));
        marker->transform().SetPosition(pos + glm::vec3(dx, 0.0f, dz));
        // Parented beside the creature, not under it, or the markers would move along with it.
        marker->transform().SetParent(holder, true);
        randomPositions.push_back(marker->ref());
    }
}

void EnemyAI::OnHit() {
    ++strikes_;
    PlayEffect(SoundEffectManager::SoundEffectType::Hit);
    Health -= 10.0f;
    SetEmissionRed();
    // Drops the chase, so Update patrols until DelayedFollowPlayer sets the flag again.
    isFollowingPlayer = false;
    if (PlayerController* pc = PlayerController::instance) player = pc->sceneObject().ref();
    const SceneObject* p = player.Get();
    const glm::vec3 away =
        p ? DirectionOf(transform().position() - p->transform().position()) : glm::vec3(0.0f);
    // Straight away from the player and up in equal parts: a creature level with the player and on
    // the +x side gets (3, 3, 0). Without a player it only goes up, (0, 3, 0).
    velocity = (away + glm::vec3(0, 1, 0)) * kKnockBack;
    MoveController(velocity * Time::deltaTime);
    StartRoutine(DelayedFollowPlayer());
    // Each strike takes 10, so a creature with 30 left dies on the third, at exactly 0. Further
    // strikes on a dying creature still add to strikes_, but not to kills_.
    if (Health <= 0.0f && !isDead) Die();
}

Routine EnemyAI::DelayedFollowPlayer() {
    SetAnimatorBool("IsRunning", false);
    co_await WaitForSeconds{kFollowDelay};
    isFollowingPlayer = true;
}

Routine EnemyAI::AttackPlayer() {
    if (isAttacking) co_return;
    // Held through the cooldown, which limits the damage to once per kAttackCooldown while the
    // player stays in reach.
    isAttacking = true;
    SetAnimatorBool("IsRunning", false);
    SetAnimatorBool("Attack", true);
    if (PlayerController* pc = PlayerController::instance) pc->Health(HitAmount + 0.05f);
    co_await WaitForSeconds{kAttackCooldown};
    isAttacking = false;
}

void EnemyAI::SetEmissionRed() {
    if (material) {
        material->SetColor(kEmissionColor, {1.0f, 0.0f, 0.0f, 1.0f});
        material->EnableKeyword(kEmission);
    }
    // Asked for even without a material, so that the count and the waiting resets stay in step.
    Invoke("ResetEmissionColor", kFlashSeconds);
    ++pendingResets_;
}

void EnemyAI::ResetEmissionColor() {
    pendingResets_ = std::max(pendingResets_ - 1, 0);
    if (!material) return;
    material->SetColor(kEmissionColor, originalEmissionColor);
    material->DisableKeyword(kEmission);
}

void EnemyAI::Die() {
    if (isDead) return;
    isDead = true;
    ++kills_;
    PlayEffect(SoundEffectManager::SoundEffectType::Die);
    if (Animator* a = animator.Get()) a->SetTrigger("IsDead");
    for (Collider* c : sceneObject().GetComponents<Collider>()) c->SetEnabled(false);
    if (auto* source = sceneObject().GetComponent<AudioSource>()) source->SetEnabled(false);
    Invoke("SpawnLoot", kLootDelay);
    Destroy(&sceneObject(), kRemoveAfterDeath);
}

void EnemyAI::SpawnLoot() {
    const glm::vec3 pos = transform().position();
    const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
    if (SpawnObjects.empty()) {
        Log::Warning("EnemyAI on \"{}\" has no loot to drop (SpawnObjects is empty)",
                     sceneObject().name);
    } else {
        const int i = Random::Game().Range(0, static_cast<int>(SpawnObjects.size()));
        if (const ObjectTemplate& loot = SpawnObjects[static_cast<size_t>(i)])
            Instantiate(loot, pos, none);
    }
    if (SpawnModal) Instantiate(SpawnModal, pos + glm::vec3(0.0f, 0.0f, 1.0f), none);
}

namespace {

// A strike of the player's melee ray lands on the creature behaviour of the object it hit.
[[maybe_unused]] const bool kPlayerLinked = [] {
    // Installed while the program's statics are initialised, before any creature exists. The
    // result tells the caller whether the object carried an EnemyAI; it is true for a dying
    // creature too.
    PlayerLinks::Creatures().strike = [](SceneObject& enemy) {
        EnemyAI* ai = enemy.GetComponent<EnemyAI>();
        if (ai) ai->OnHit();
        return ai != nullptr;
    };
    return true;
}();

} // namespace
