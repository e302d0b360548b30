#include "game/world/FallingBlockLanding.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/FallingBlocks.h"
#include "game/world/PhysicsBlock.h"
#include "game/world/World.h"

using namespace engine;

void FallingBlockLanding::FixedUpdate() {
    if (resting_) return;
    ++steps_;
    const Rigidbody* body = sceneObject().GetComponent<Rigidbody>();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    // The first steps do not count: a block starts at rest before gravity gets hold of it.
    if (steps_ <= restSteps || speed > restSpeed) {
        slowSteps_ = 0;
        return;
    }
    if (++slowSteps_ < restSteps) return;
    resting_ = true;
    // Contacts nudge a body by hundredths on its way down; back onto its column's line, so that
    // rounding down finds the cell the cube fills.
    const glm::vec3 p = transform().position();
    const glm::vec3 centre = p + falling_blocks::kBodyOffset;
    const glm::vec3 column =
        falling_blocks::ObjectPositionOf(static_cast<int32_t>(std::floor(centre.x)), 0,
                                         static_cast<int32_t>(std::floor(centre.z)) + 1);
    // Held there by its transform from now on: the simulation would blur the line again.
    if (Rigidbody* rb = sceneObject().GetComponent<Rigidbody>()) rb->SetKinematic(true);
    transform().SetPosition({column.x, p.y, column.z});
    if (PhysicsBlock* pb = sceneObject().GetComponent<PhysicsBlock>()) pb->SetEnabled(true);
}

void FallingBlockLanding::LateUpdate() {
    const glm::vec3 p = transform().position();
    if (p.y < lowestY) {
        Log::Info("A falling block left the world at ({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
        Destroy(&sceneObject());
        return;
    }
    if (!resting_) return;
    const PhysicsBlock* pb = sceneObject().GetComponent<PhysicsBlock>();
    World* w = World::currentWorld;
    if (!pb || !w) {
        Destroy(&sceneObject());
        return;
    }
    const int32_t x = static_cast<int32_t>(std::floor(p.x));
    const int32_t y = static_cast<int32_t>(std::floor(p.y));
    const int32_t z = static_cast<int32_t>(std::floor(p.z));
    if (w->GetBlock(x, y, z) == pb->blockID) {
        falling_blocks::RefreshChunksShowing(*w, x, y, z);
        Destroy(&sceneObject());
        return;
    }
    // Resting on something the grid cannot take it into (outside the world, on block 4's
    // place): it stays a loose object for a moment, then goes.
    restingFor_ += Time::deltaTime;
    if (restingFor_ >= giveUpAfter) {
        Log::Info("A falling block could not settle at cell ({}, {}, {}); it is removed", x, y, z);
        Destroy(&sceneObject());
    }
}
