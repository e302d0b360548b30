#include "game/meshing/ChunkTemplate.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/meshing/Chunk.h"

engine::ObjectTemplate MakeChunkTemplate() {
    return [](engine::SceneObject& o) {
        o.name = "Chunk";
        o.tag = "Chunk";
        o.AddComponent<engine::MeshFilter>();
        o.AddComponent<engine::MeshRenderer>();
        o.AddComponent<engine::MeshCollider>();
        // Sunlit tops, darker sides by direction so that edges read without lighting, and a
        // shade deep enough to mark overhangs and tree cover.
        Chunk* c = o.AddComponent<Chunk>();
        c->upFaceColor = {1.0f, 1.0f, 1.0f, 1.0f};
        c->downFaceColor = {0.5f, 0.5f, 0.5f, 1.0f};
        c->rightFaceColor = {0.8f, 0.8f, 0.8f, 1.0f};
        c->leftFaceColor = {0.7f, 0.7f, 0.7f, 1.0f};
        c->frontFaceColor = {0.9f, 0.9f, 0.9f, 1.0f};
        c->backFaceColor = {0.6f, 0.6f, 0.6f, 1.0f};
        c->shadeColor = {0.3f, 0.3f, 0.3f, 0.0f};
    };
}
