#include "game/player/StepAhead.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr float kBlock = 1.0f;
// How far ahead of the capsule's side a step is looked for: hopping a little before the side
// touches keeps the walk going instead of stopping against the step first.
constexpr float kLookAhead = 0.35f;

} // namespace

bool OneBlockStepAhead(const CharacterController& controller, glm::vec3 position,
                       glm::vec3 direction) {
    direction.y = 0.0f;
    const float len = glm::length(direction);
    if (len < 1e-4f) return false;
    direction /= len;

    const glm::vec3 centre = position + controller.center();
    const float half = controller.height() * 0.5f;
    const float feet = centre.y - half - controller.skinWidth;
    const float reach = controller.radius() + controller.skinWidth + kLookAhead;
    auto ahead = [&](float height, float distance) {
        const glm::vec3 origin{centre.x, feet + height, centre.z};
        return Physics::Raycast(origin, direction, distance);
    };

    // Lower than half a block the controller steps up by itself, or it is no step at all.
    RaycastHit knee;
    const glm::vec3 kneeOrigin{centre.x, feet + 0.5f * kBlock, centre.z};
    if (!Physics::Raycast(kneeOrigin, direction, knee, reach)) return false;
    if (knee.normal.y > 0.7f) return false; // a slope to walk up, not a wall

    // Standing on the step, the capsule reaches from its top to a capsule's height above.
    const float onTop = reach + controller.radius();
    for (float h = kBlock + 0.1f; h < kBlock + controller.height(); h += 0.5f)
        if (ahead(h, onTop)) return false;
    if (ahead(kBlock + controller.height() - 0.05f, onTop)) return false;

    // The hop itself rises a block over the head.
    const glm::vec3 head{centre.x, centre.y + half - 0.05f, centre.z};
    return !Physics::Raycast(head, {0.0f, 1.0f, 0.0f}, kBlock + 0.1f);
}
