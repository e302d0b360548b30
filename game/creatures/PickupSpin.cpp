#include "game/creatures/PickupSpin.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

void PickupSpin::Start() {
    // A drop from a creature knocked into the air would otherwise hang where it died. Only the
    // ground counts: not triggers (other pickups), and not the player or a creature standing
    // over the spot.
    const glm::vec3 pos = transform().position();
    for (const RaycastHit& hit : Physics::RaycastAll(
             pos + glm::vec3(0, 0.5f, 0), glm::vec3(0, -1, 0), settleDistance + 0.5f,
             Physics::kDefaultRaycastLayers, TriggerHits::Ignore)) {
        if (hit.collider->kind() == ColliderKind::Controller) continue;
        transform().SetPosition(hit.point);
        break;
    }
    if (SceneObject* m = model.Get()) restY_ = m->transform().localPosition.y;
}

void PickupSpin::Update() {
    SceneObject* m = model.Get();
    if (!m) return;
    Transform& t = m->transform();
    t.Rotate({0.0f, degreesPerSecond * Time::deltaTime, 0.0f});
    phase_ = std::fmod(phase_ + bobPerSecond * Time::deltaTime, 1.0f);
    t.localPosition.y =
        restY_ + bobHeight * 0.5f * (1.0f + std::sin(phase_ * 2.0f * std::numbers::pi_v<float>));
}
