// PlayerController's melee strike and the axe swing that goes with it (and with every break).
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualControls.h"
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

std::optional<glm::vec2> PlayerController::StrikePress() const {
    // Raw input: a finger that only moves or rests on the screen is looking, not striking.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
        return Input::GetTouch(0).position;
    // A controller aims through the crosshair.
    if (Gamepad::GetTriggerDown(PadAxis::RightTrigger)) return ScreenCentre(Input::screenSize());
    if (!Input::GetMouseButtonDown(0) || VirtualControls::MouseTakenByInterface())
        return std::nullopt;
    // A locked pointer is the crosshair: what the window still reports as its place is a hidden
    // pointer piled up from every move, nowhere near it. The same integer halves as the block aim.
    if (VirtualControls::cursorLocked()) return ScreenCentre(Input::screenSize());
    return Input::mousePosition();
}

// A press lasts a frame and the strike is a physics step: at 60 frames a second one frame in six
// runs no step, at 144 most do not, and a frame with two would strike twice. So a press strikes
// in the first step of its frame, or of the next frame that has one.
void PlayerController::OnHitCollider() {
    if (const std::optional<glm::vec2> waiting = std::exchange(pendingStrike_, std::nullopt))
        CastRay({waiting->x, waiting->y, 0.0f});
    if (struckFrame_ == Time::frameCount) return;
    if (const std::optional<glm::vec2> p = StrikePress()) {
        struckFrame_ = Time::frameCount;
        CastRay({p->x, p->y, 0.0f});
    }
}

void PlayerController::KeepStrikeForNextStep(bool blocked) {
    // A tap on the pause menu must not strike once the game goes on.
    if (blocked) {
        pendingStrike_.reset();
        return;
    }
    if (struckFrame_ == Time::frameCount) return;
    if (const std::optional<glm::vec2> p = StrikePress()) pendingStrike_ = p;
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
