// The chunk's box-made physics shape, an alternative to its collision mesh that nothing builds on
// its own: block interaction recognises chunk hits by the child's tag.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/meshing/BlockShape.h"
#include "game/meshing/Chunk.h"

using namespace engine;

namespace {
constexpr const char* kChildName = "collisions";
constexpr const char* kChunkTag = "Chunk";
} // namespace

bool Chunk::BlockRequiresCollider(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= size || y >= size || z >= size) return false;
    return IsAirBlock(x, y + 1, z) || IsAirBlock(x, y - 1, z) || IsAirBlock(x + 1, y, z) ||
           IsAirBlock(x - 1, y, z) || IsAirBlock(x, y, z + 1) || IsAirBlock(x, y, z - 1);
}

void Chunk::UpdateCollisions() {
    Scene& scene = sceneObject().scene();
    // Destruction waits for the end of the frame, so an old child may still hang here from an
    // earlier call in this frame; only the ones not already on their way out are taken down.
    for (Transform* child : transform().children()) {
        SceneObject& o = child->sceneObject();
        if (o.name == kChildName && !o.destroyed()) scene.Destroy(&o);
    }
    SceneObject* holder = scene.CreateObject(kChildName, &transform());
    holder->transform().localPosition = glm::vec3(0.0f);
    holder->tag = kChunkTag;

    const ChunkSource* w = WorldOrNull();
    const int n = w ? w->ChunkEdge() : size;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                if (!BlockRequiresCollider(x, y, z) || !map.Contains(x, y, z)) continue;
                const BlockId b = map(x, y, z);
                if (!game::blocks::IsSolid(b)) continue;
                BoxCollider* box = holder->AddComponent<BoxCollider>();
                box->SetCenter(glm::vec3(x + 0.5f, y + 0.5f, z - 0.5f));
            }
}
