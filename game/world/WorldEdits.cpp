#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/blocks/Blocks.h"
#include "game/world/FallingBlocks.h"
#include "game/world/World.h"

using namespace engine;
using game::blocks::kAir;

namespace {

// A burst of block `b`'s particles at `at`. The template's own rotation is kept (Instantiate
// would replace it), and the burst gets a material of its own so that bursts of other blocks
// keep their textures.
void ThrowBurst(World& w, glm::vec3 at, BlockId b) {
    if (!w.particles) return; // a world without the template throws nothing
    Scene& scene = w.sceneObject().scene();
    scene.BeginDeferAwake();
    SceneObject* o = scene.CreateObject("");
    w.particles(*o);
    o->transform().SetPosition(at);
    const size_t i = static_cast<size_t>(b) - 1;
    MeshRenderer* r = o->GetComponentInChildren<MeshRenderer>(true);
    if (!r) {
        Log::Warning("World: the particle template has no renderer to show block {}", b);
    } else if (i >= w.particleTextures.size() || !w.particleTextures[i]) {
        Log::Warning("World: there is no particle texture for block {}", b);
    } else {
        r->material =
            r->material ? std::make_shared<Material>(*r->material) : std::make_shared<Material>();
        r->material->mainTexture = w.particleTextures[i];
    }
    scene.EndDeferAwake();
}

} // namespace

void World::PlaceBlock(int32_t x, int32_t y, int32_t z, BlockId block) {
    const int32_t W = worldBlockWidth(), H = worldBlockHeight();
    if (x < 0 || y < 0 || z < 0 || x >= W || z >= W || y >= H) return;
    if (block == kAir) {
        const BlockId old = GetBlock(x, y, z);
        if (game::blocks::Bursts(old))
            ThrowBurst(*this,
                       {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.3f,
                        static_cast<float>(z) - 0.5f},
                       old);
    }
    if (game::blocks::IsPermanent(GetBlock(x, y, z))) return;
    TrySetBlock(x, y, z, block);
    // A plant goes with the block it stood on, without a burst of its own.
    if (block == kAir && game::blocks::IsPlant(GetBlock(x, y + 1, z)))
        TrySetBlock(x, y + 1, z, kAir);
    if (!falling_blocks::Supports(block)) falling_blocks::DropUnsupportedAbove(*this, x, y, z);
}

void World::SpawnLandParticles() {
    const BlockId b = GetBlock(playerPos.x, playerPos.y - 2, playerPos.z);
    if (b == kAir) return;
    SceneObject* p = player.Get();
    if (!p) return;
    ThrowBurst(*this, p->transform().position() - glm::vec3(0.0f, 1.0f, 0.0f), b);
}
