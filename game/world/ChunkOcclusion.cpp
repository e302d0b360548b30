/*
 * Each call to MarkHidden undoes the previous call's marks, searches the chunks around the eye for
 * lines of sight, and flags the renderers of those in view that the search did not reach. The
 * flagged positions stay in hidden_, which ShowAll walks to clear the flags again.
 */
#include "game/world/ChunkOcclusion.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/meshing/Chunk.h"
#include "game/world/World.h"

using namespace engine;

namespace {

// Null when the position is outside the world, its slot is missing or empty, or the chunk has no
// renderer.
MeshRenderer* RendererOf(World& w, glm::ivec3 c) {
    if (!w.ChunkIsWithinBounds(c.x, c.y, c.z)) return nullptr;
    const size_t i = w.ChunkIndex(c.x, c.y, c.z);
    if (i >= w.chunks.size()) return nullptr;
    Chunk* ch = w.chunks[i].Get();
    return ch ? ch->sceneObject().GetComponent<MeshRenderer>() : nullptr;
}

} // namespace

// Looks each renderer up again by chunk position, since a chunk may have gone since it was marked.
void ChunkOcclusion::ShowAll() {
    World* w = sceneObject().GetComponent<World>();
    for (glm::ivec3 c : hidden_)
        if (MeshRenderer* r = w ? RendererOf(*w, c) : nullptr) r->hiddenFromCamera = false;
    hidden_.clear();
}

void ChunkOcclusion::MarkHidden(const glm::vec3& eye, const Frustum& view) {
    // Comes before the early returns, so a skipped search leaves no chunk hidden by old marks.
    ShowAll();
    World* w = sceneObject().GetComponent<World>();
    if (!w || w->chunks.empty() || w->chunkSize <= 0) return;
    const float edge = static_cast<float>(w->chunkSize);
    const glm::vec3 top(static_cast<float>(w->worldBlockWidth()),
                        static_cast<float>(w->worldBlockHeight()),
                        static_cast<float>(w->worldBlockWidth()));
    // One NaN or infinite coordinate makes the sum non-finite, so a single test covers all three
    // before the conversion to int.
    if (!std::isfinite(eye.x + eye.y + eye.z) || glm::any(glm::lessThan(eye, glm::vec3(0.0f))) ||
        glm::any(glm::greaterThanEqual(eye, top)))
        return;

    // The streamed view with a chunk to spare, as the streaming passes reach.
    const int reach = static_cast<int>(std::ceil(std::max(w->viewDistance, 0.0f))) + 2;
    const glm::ivec3 at = glm::ivec3(glm::floor(eye / edge));
    // With 16-cell chunks, eye.x = 50 gives chunk 3; a view distance of 8 makes reach 10, so in a
    // world 16 chunks wide x runs from 0 to 13.
    ChunkSight::Box box{
        glm::max(at - reach, glm::ivec3(0)),
        glm::min(at + reach, glm::ivec3(w->worldWidth, w->worldHeight, w->worldWidth) - 1)};
    sight_.Search(box, w->chunkSize, eye, view, [w](glm::ivec3 c) {
        const Chunk* ch = w->chunks[w->ChunkIndex(c.x, c.y, c.z)].Get();
        // Not made (yet): nothing of it is drawn, and what lies beyond may show through it.
        return ch && ch->initialized ? ch->sideLinks : game::SideLinks::Open();
    });
    for (int x = box.lo.x; x <= box.hi.x; ++x)
        for (int y = box.lo.y; y <= box.hi.y; ++y)
            for (int z = box.lo.z; z <= box.hi.z; ++z) {
                const glm::ivec3 c(x, y, z);
                if (sight_.Reached(c)) continue;
                // Out of the view the frustum leaves it out anyway, and marking it costs a
                // component lookup.
                if (!view.Intersects(sight_.BoxOf(c))) continue;
                if (MeshRenderer* r = RendererOf(*w, c)) {
                    r->hiddenFromCamera = true;
                    hidden_.push_back(c);
                }
            }
}
