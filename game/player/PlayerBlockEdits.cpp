// PlayerIO's aim and its block edits: break, place and pick, their sounds and the chunk rebuilds.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/ModalPanel.h"
#include "game/blocks/Blocks.h"
#include "game/menus/PauseMenu.h"
#include "game/meshing/Chunk.h"
#include "game/player/AddReticule.h"
#include "game/player/ChunkRefresh.h"
#include "game/player/EyeRay.h"
#include "game/player/PlacementCheck.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/player/PlayerLinks.h"
#include "game/player/Vibration.h"
#include "game/world/World.h"

using namespace engine;
using game::blocks::kAir;

namespace {

// The cell that holds a world-space point: cell (i, j, k) spans x i..i+1, y j..j+1, z k-1..k.
glm::ivec3 CellOf(glm::vec3 p) {
    // floor rounds towards minus infinity, which a plain cast would not: x = -0.5 belongs to cell
    // -1, not 0. Cells reach back from their z index, hence the + 1: z = 2.3 gives 2 + 1 = 3, the
    // cell spanning 2..3.
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
            static_cast<int>(std::floor(p.z)) + 1};
}

// Undoes CellOf: the centre of cell (2, 5, 3) is (2.5, 5.5, 2.5), and CellOf takes that point back
// to (2, 5, 3).
glm::vec3 CellCentre(glm::ivec3 c) {
    return {static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f,
            static_cast<float>(c.z) - 0.5f};
}

} // namespace

// Besides returning the target it moves both markers, although const. A nullopt has Update hide
// the break reticle and skip all three edits, while the probe stays at its last cell.
std::optional<PlayerIO::Target> PlayerIO::Aim(World& w) const {
    const PauseMenu* pm = PauseMenu::pauseMenu;
    if ((pm && pm->paused) || InventoryOpen() || ModalPanel::AnyShowing()) return std::nullopt;
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Ray ray = EyeRay(*cam, ScreenCentre(Input::screenSize()));
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, maxReachDist)) return std::nullopt;
    SceneObject& hitObject = hit.collider->sceneObject();
    if (!hitObject.CompareTag("Chunk")) return std::nullopt;

    Target t;
    // The hit point lies on the boundary of two cells, where rounding could pick either, so the
    // code first steps half a block along the normal. For a top face at y = 5, 4.5 gives the hit
    // cell 4 and 5.5 gives cell 5 in front of it.
    t.hitBlock = CellOf(hit.point - hit.normal * 0.5f);
    t.frontCell = CellOf(hit.point + hit.normal * 0.5f);
    const uint8_t front = w.GetBlock(t.frontCell.x, t.frontCell.y, t.frontCell.z);
    t.breakCell = game::blocks::IsPlant(front) ? t.frontCell : t.hitBlock;
    t.hitChunk = hitObject.GetComponent<Chunk>();
    t.hitObject = hitObject.name;
    if (SceneObject* r = retDel.Get()) {
        r->SetActive(true);
        r->transform().SetPosition(CellCentre(t.breakCell));
    }
    if (SceneObject* r = retAdd.Get()) r->transform().SetPosition(CellCentre(t.frontCell));
    return t;
}

void PlayerIO::Break(World& w, const Target& t) {
    if (PlayerController* pc = PlayerController::instance) pc->OnHitAnim();
    const glm::ivec3 c = t.breakCell;
    // Read before the write, since the sound and the count below depend on what stood here.
    const uint8_t old = w.GetBlock(c.x, c.y, c.z);
    w.PlaceBlock(c.x, c.y, c.z, kAir);
    // Reading the cell back shows whether the edit took: if a block is still there, no sound plays
    // and nothing is counted.
    if (w.GetBlock(c.x, c.y, c.z) == kAir) {
        // A break of a cell that was already air sounds as ground.
        PlayBlockSound(old == kAir ? game::blocks::kGround : old);
        if (old != kAir) {
            ++blocksBroken_;
            Vibrate(Feel::Break);
        }
    }
    RefreshChunks(w, c, t);
}

void PlayerIO::Place(World& w, const Target& t, bool brokeThisFrame) {
    const std::vector<uint8_t>& bar = *hotbarBlocks;
    // ScrollHotbar wraps at nine slots whatever the array's length, so a shorter hotbar can leave
    // currentSlot past its end.
    if (currentSlot < 0 || static_cast<size_t>(currentSlot) >= bar.size()) return;
    const uint8_t b = bar[static_cast<size_t>(currentSlot)];
    const AddReticule* probe = nullptr;
    if (SceneObject* r = retAdd.Get()) probe = r->GetComponent<AddReticule>();
    if (!probe) {
        // Without the probe nothing tells whether the block would shut the player in.
        Log::Warning("PlayerIO: no placement probe with an AddReticule; nothing is placed");
        return;
    }
    const glm::ivec3 a = t.frontCell;
    if (probe->touchingPlayer || WouldShutInPlayer(a)) return;
    w.PlaceBlock(a.x, a.y, a.z, b);
    PlayBlockSound(b);
    RefreshChunks(w, brokeThisFrame ? t.breakCell : t.hitBlock, t);
}

bool PlayerIO::WouldShutInPlayer(glm::ivec3 cell) const {
    const auto* cc = sceneObject().GetComponent<CharacterController>();
    if (!cc) return false;
    // Where the capsule stands now and where the next physics step takes it: the block's
    // collider is there before that step, but a capsule already inside it is not pushed out.
    glm::vec3 sweep(0.0f);
    // Flying moves by its own vector and not by moveDirection, so only the present position counts
    // then. Otherwise a fall of 20 units per second with a 0.02 s step sweeps 0.4 units down.
    if (const PlayerController* pc = PlayerController::instance; pc && !pc->flying())
        sweep = pc->moveDirection() * Time::fixedDeltaTime;
    return PlayerMeetsCell(*cc, cell, sweep);
}

void PlayerIO::Pick(World& w, const Target& t) {
    const uint8_t b = w.GetBlock(t.breakCell.x, t.breakCell.y, t.breakCell.z);
    // A block already in the hotbar is selected without asking IsPickable; only a new one has to
    // pass, and it is then written into the current slot.
    if (HotbarContainsBlock(b))
        currentSlot = GetHotbarSlotWith(b);
    else if (game::blocks::IsPickable(b))
        SetHotbarBlock(b);
}

void PlayerIO::PlayBlockSound(uint8_t block) {
    // Ids start at 1 and the array at 0. For air, 0 - 1 wraps to the largest size_t, so the range
    // test would reject it as well.
    const size_t i = static_cast<size_t>(block) - 1;
    if (block == kAir || i >= blockSounds.size()) {
        if (silentBlocks_.insert(block).second)
            Log::Warning("PlayerIO: block {} has no sound in blockSounds", block);
        return;
    }
    // The variant first, then the pitch: the order the game's random draws are taken in.
    const int variant = Random::Game().Range(1, 5);
    const float pitch = Random::Game().Range(0.9f, 1.1f);
    PlayerLinks::Current().PlayClip(blockSounds[i] + std::to_string(variant), 0.2f, pitch);
}

void PlayerIO::RefreshChunks(World& w, glm::ivec3 cell, const Target& t) {
    Chunk* hit = t.hitChunk;
    if (!hit) {
        Log::Warning("PlayerIO: the hit object \"{}\" is no chunk; nothing is rebuilt",
                     t.hitObject);
        return;
    }
    const glm::vec3 p = hit->transform().position();
    const glm::ivec3 origin{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z)};
    for (glm::ivec3 c : ChunksToRefresh(cell, origin, {w.chunkSize, w.worldWidth, w.worldHeight})) {
        // The array is indexed only for a chunk that exists; one that does not is loaded instead.
        if (w.ChunkExistsAt(c.x, c.y, c.z))
            w.chunks[w.ChunkIndex(c.x, c.y, c.z)]->Regenerate();
        else
            w.ForceLoadChunkAt(c.x, c.y, c.z);
    }
    hit->Regenerate();
}
