// PlayerController's melee strike and the axe swing that goes with it (and with every break).
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/EyeRay.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLinks.h"

using namespace engine;

namespace {

constexpr float kStrikeReach = 3.0f;
constexpr float kSwingTime = 0.3f;

} // namespace

void PlayerController::RegisterMeleeMethods() {
    RegisterMethod("ResetAnim", [this] { ResetAnim(); });
    RegisterMethod("ResetHValues", [this] { ResetHValues(); });
}

void PlayerController::OnHitCollider() {
    // Raw input: a finger that only moves or rests on the screen is looking, not striking.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        const glm::vec2 p = Input::GetTouch(0).position;
        CastRay({p.x, p.y, 0.0f});
    } else if (Input::GetMouseButtonDown(0)) {
        const glm::vec2 p = Input::mousePosition();
        CastRay({p.x, p.y, 0.0f});
    }
}

void PlayerController::CastRay(glm::vec3 screenPosition) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Ray ray = EyeRay(*cam, {screenPosition.x, screenPosition.y});
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kStrikeReach)) {
        Log::Info("No hit within 3 units.");
        return;
    }
    SceneObject& target = hit.collider->sceneObject();
    if (!target.CompareTag("Enemy")) return;
    PlayerLinks::Current().StrikeEnemy(target);
    OnHitAnim();
}

void PlayerController::OnHitAnim() {
    Animator* axe = HitAnimator.Get();
    if (!axe) {
        Log::Error("HitAnimator is not assigned!");
        return;
    }
    axe->SetEnabled(true);
    const Animator::StateInfo s = axe->GetCurrentAnimatorStateInfo(0);
    if (s.IsName("AxeAnimation") && s.normalizedTime < 1.0f) {
        Log::Info("AxeAnimation is already playing.");
        return;
    }
    Log::Info("Playing AxeAnimation");
    axe->Play("AxeAnimation");
    Invoke("ResetAnim", kSwingTime);
}

void PlayerController::ResetAnim() {
    if (Animator* axe = HitAnimator.Get()) axe->SetEnabled(false);
}
