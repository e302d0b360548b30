#include "game/world/PhysicsBlock.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Rounded down; far outside any world (or not a number) it lands outside too.
int32_t FloorToCell(float v) {
    if (!(std::fabs(v) < 1e9f)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::floor(v));
}

} // namespace

void PhysicsBlock::Awake() {
    if (World* w = World::currentWorld) world = w->ref<World>();
}

void PhysicsBlock::Update() {
    World* w = world.Get();
    if (!w) return;
    const glm::vec3 p = transform().position();
    if (!Physics::Raycast(p, {0.0f, -1.0f, 0.0f}, kRayLength)) return;
    w->PlaceBlock(FloorToCell(p.x), FloorToCell(p.y), FloorToCell(p.z), blockID);
}
