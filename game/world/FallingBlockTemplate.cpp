/*
 * Builds what a falling block is spawned from: a template function that equips a new scene object,
 * and the material its cube shows. The template runs for each spawned object, giving it its own
 * body, collider and mesh, while the captured material is shared. FallingBlockLanding then watches
 * the body and enables the PhysicsBlock once it rests.
 */
#include "game/world/FallingBlockTemplate.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BoxMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/FallingBlockLanding.h"
#include "game/world/FallingBlocks.h"
#include "game/world/PhysicsBlock.h"

using namespace engine;

namespace {

// Centred in a one-unit cell, this leaves 0.02 free on each side.
constexpr float kBoxEdge = 0.96f;

std::shared_ptr<Mesh> CubeMesh() {
    BoxMeshBuilder builder;
    // The collider is centred with the same offset, so the drawn cube and the colliding box stay
    // together.
    builder.Add(falling_blocks::kBodyOffset, glm::vec3(1.0f));
    std::shared_ptr<Mesh> mesh = builder.Build();
    mesh->RecalculateTangents();
    return mesh;
}

} // namespace

ObjectTemplate MakeFallingBlockTemplate(BlockId block, std::shared_ptr<Material> material) {
    return [block, material](SceneObject& o) {
        o.name = block == falling_blocks::kSand     ? "FallingSand"
                 : block == falling_blocks::kGravel ? "FallingGravel"
                                                    : "FallingBlock";
        auto* body = o.AddComponent<Rigidbody>();
        body->SetFreezeRotation(true);
        auto* box = o.AddComponent<BoxCollider>();
        box->SetCenter(falling_blocks::kBodyOffset);
        box->SetSize(glm::vec3(kBoxEdge));
        auto* pb = o.AddComponent<PhysicsBlock>();
        pb->blockID = block;
        pb->SetEnabled(false); // the landing watcher switches it on
        o.AddComponent<FallingBlockLanding>();
        o.AddComponent<MeshFilter>()->mesh = CubeMesh();
        o.AddComponent<MeshRenderer>()->material = material;
    };
}

std::shared_ptr<Material>
MakeFallingBlockMaterial(const std::vector<std::shared_ptr<Texture>>& particleTextures,
                         BlockId block) {
    auto m = std::make_shared<Material>("Lit");
    m->name = "Falling block " + std::to_string(block);
    // Textures are indexed from 0, so block 5 takes entry 4; id 0 would wrap to the largest size_t
    // and fail the size check.
    const size_t i = static_cast<size_t>(block) - 1;
    if (block != game::blocks::kAir && i < particleTextures.size())
        m->mainTexture = particleTextures[i];
    else
        Log::Warning("Falling block {}: there is no texture for it; it shows untextured", block);
    return m;
}
