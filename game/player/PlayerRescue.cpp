// PlayerController's guard against leaving the world downward: a world without a floor under the
// player (a damaged or hand-made save) must not drop it for ever.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/player/PlayerController.h"
#include "game/world/GroundSearch.h"
#include "game/world/World.h"

using namespace engine;

void PlayerController::BringBackIntoWorld() {
    const CharacterController* cc = m_Controller.Get();
    World* w = World::currentWorld;
    if (!cc || !w || !m_Transform) return;
    const glm::vec3 pos = m_Transform->position();
    const float feetOffset = cc->center().y - cc->height() * 0.5f;
    if (pos.y + feetOffset >= -kBelowWorldMargin) return;

    // Held to the world's neighbourhood before it becomes a cell: the search starts from the
    // nearest edge anyway, and a position flung far away must not overflow the conversion.
    auto cell = [](float v) {
        return std::isfinite(v) ? static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))) : 0;
    };
    const glm::ivec2 column{cell(pos.x), cell(pos.z) + 1};
    glm::vec3 to;
    std::optional<glm::ivec3> ground = NearestGround(*w, column);
    if (ground) {
        // On top of that column's highest block, in the middle of its cell (x i..i+1, z k-1..k).
        to = {static_cast<float>(ground->x) + 0.5f,
              static_cast<float>(ground->y + 1) - feetOffset + kRescueLift,
              static_cast<float>(ground->z) - 0.5f};
    } else {
        // Nothing to stand on anywhere: fly at the top, where the player can build a floor.
        to = {std::isfinite(pos.x) ? pos.x : 0.0f,
              static_cast<float>(w->worldBlockHeight()) - feetOffset + kRescueLift,
              std::isfinite(pos.z) ? pos.z : 0.0f};
        if (!isFlying) FlyingMode();
    }
    Log::Warning("The player fell out of the world at ({:.1f}, {:.1f}, {:.1f}); back at ({:.1f}, "
                 "{:.1f}, {:.1f}){}",
                 pos.x, pos.y, pos.z, to.x, to.y, to.z,
                 ground ? "" : ", flying, as the world has no ground");
    m_Transform->SetPosition(to);
    m_MoveDirection = glm::vec3(0.0f);
    // The fall is forgotten: landing back on the ground is no fall of a hundred blocks.
    m_Falling = false;
    m_Grounded = false;
    m_FallStartLevel = to.y;
}
