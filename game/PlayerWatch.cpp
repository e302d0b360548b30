/*
 * Checks the player's capsule against the block grid and counts the frames in which it is
 * somewhere it must not be, and records heap use when a world is first seen ready. Frame does the
 * measuring, Fill writes the results and Reset starts over. The counters live in GameState; only
 * the reference to the last measured world is kept here, and it is what limits the heap reading to
 * one per world.
 */
#include "game/PlayerWatch.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/ProcessMemory.h"
#include "game/RenderReport.h"
#include "game/blocks/Blocks.h"
#include "game/state/GameState.h"
#include "game/world/World.h"

// These names are references into GameState::playerWatch, so a write through either side is seen
// by the other.
int64_t& PlayerWatch::framesInsideSolid = GameState::playerWatch.framesInsideSolid;
int64_t& PlayerWatch::framesBelowFloor = GameState::playerWatch.framesBelowFloor;
int64_t& PlayerWatch::firstBuildHeapKb = GameState::playerWatch.firstBuildHeapKb;
int64_t& PlayerWatch::lastBuildHeapKb = GameState::playerWatch.lastBuildHeapKb;
int& PlayerWatch::firstBuildGraphicsMode = GameState::playerWatch.firstBuildGraphicsMode;
int& PlayerWatch::lastBuildGraphicsMode = GameState::playerWatch.lastBuildGraphicsMode;

namespace {

// The world whose first ready frame was measured last.
engine::Ref<World> measured;

bool Solid(uint8_t b) {
    return game::blocks::IsSolid(b);
}

// The cell rule of block edits: x and y floored, z floored plus one.
bool SolidAt(const World& w, glm::vec3 p) {
    // Flooring matters below zero, where a plain cast would round towards zero. The point (-0.5,
    // 64.9, 3.2) gives the cell (-1, 64, 4).
    return Solid(w.GetBlock(static_cast<int32_t>(std::floor(p.x)),
                            static_cast<int32_t>(std::floor(p.y)),
                            static_cast<int32_t>(std::floor(p.z)) + 1));
}

// A negative mode means no build was measured yet and becomes null, so it is not mistaken for a
// mode with an unknown name.
nlohmann::json BuildMode(int mode) {
    return mode < 0 ? nlohmann::json(nullptr) : nlohmann::json(GraphicsModeName(mode));
}

} // namespace

void PlayerWatch::Frame() {
    World* w = World::currentWorld;
    if (!w || !w->worldInitialized) return;
    // Once the view is built behind the loading screen: the same moment for a new and a saved
    // world, whose passes may start building before the drop.
    if (measured.Get() != w && !w->Loading()) {
        // Remembering the world first closes this branch for its later frames. A new world opens
        // it again, once its loading is over.
        measured = w->ref<World>();
        lastBuildHeapKb = engine::HeapInUseKb();
        lastBuildGraphicsMode = static_cast<int>(w->gMode);
        // Zero stands for "no first reading yet". Heap and mode are taken together, so the first
        // pair always belongs to the same build.
        if (firstBuildHeapKb == 0) {
            firstBuildHeapKb = lastBuildHeapKb;
            firstBuildGraphicsMode = lastBuildGraphicsMode;
        }
    }
    const engine::SceneObject* p = w->player.Get();
    if (!p) return;
    const auto* cc = p->GetComponent<engine::CharacterController>();
    if (!cc) return;
    const glm::vec3 centre = p->transform().position() + cc->center();
    // The sample points sit 0.1 inside each end. With the centre at y = 65 and a height of 2, the
    // feet are tested at 64.1 and the head at 65.9, so standing exactly on a block at 64 does not
    // count.
    const float half = cc->height() * 0.5f;
    // The capsule's axis just inside its ends: it may touch a block, never be in one.
    const glm::vec3 feet = centre - glm::vec3(0, half - 0.1f, 0);
    const glm::vec3 head = centre + glm::vec3(0, half - 0.1f, 0);
    if (SolidAt(*w, feet) || SolidAt(*w, head)) {
        // The old value is tested before the increment, so only the first bad frame logs while all
        // of them are counted. The floor check below works the same way.
        if (framesInsideSolid++ == 0)
            engine::Log::Warning("PlayerWatch: the player is inside a solid block at ({}, {}, {})",
                                 centre.x, centre.y, centre.z);
    }
    // This is the sample point, not the capsule's end: the end must be more than 0.1 below zero
    // before a frame counts.
    if (feet.y < 0.0f) {
        if (framesBelowFloor++ == 0)
            engine::Log::Warning("PlayerWatch: the player is below the world's floor at y = {}",
                                 feet.y);
    }
}

void PlayerWatch::Fill(nlohmann::json& report) {
    report["playerWatch"] = {{"framesInsideSolid", framesInsideSolid},
                             {"framesBelowFloor", framesBelowFloor}};
    report["memory"] = {{"firstBuildHeapKb", firstBuildHeapKb},
                        {"lastBuildHeapKb", lastBuildHeapKb},
                        {"firstBuildGraphicsMode", BuildMode(firstBuildGraphicsMode)},
                        {"lastBuildGraphicsMode", BuildMode(lastBuildGraphicsMode)},
                        {"heapKb", engine::HeapInUseKb()},
                        {"residentKb", engine::ResidentMemoryKb()},
                        {"peakResidentKb", engine::PeakResidentMemoryKb()}};
}

// Clearing the measured world along with the numbers lets a world that is still current be
// measured again as the first one.
void PlayerWatch::Reset() {
    framesInsideSolid = framesBelowFloor = firstBuildHeapKb = lastBuildHeapKb = 0;
    firstBuildGraphicsMode = lastBuildGraphicsMode = -1;
    measured = {};
}
