// Cycling the graphics mode: the new mode's effects, then every chunk recreated with the new
// material (its mesh is rebuilt in the new mode's face rules), a frame's pause about every
// twentieth chunk.
#include "engine/core/Random.h"
#include "game/meshing/Chunk.h"
#include "game/world/World.h"

using namespace engine;

void World::ChangeGraphicsMode() {
    StartRoutine(UpdateGraphicsMode());
}

Routine World::UpdateGraphicsMode() {
    switch (gMode) {
    case GraphicsMode::Fast:
        gMode = GraphicsMode::Fancy;
        break;
    case GraphicsMode::Fancy:
        gMode = GraphicsMode::Insane;
        break;
    default:
        gMode = GraphicsMode::Fast;
        break;
    }
    ApplyGraphicsModeEffects();
    for (int32_t cx = 0; cx < worldWidth; ++cx)
        for (int32_t cy = 0; cy < worldHeight; ++cy)
            for (int32_t cz = 0; cz < worldWidth; ++cz) {
                if (!ChunkExistsAt(cx, cy, cz)) continue;
                Chunk* old = chunks[ChunkIndex(cx, cy, cz)].Get();
                sceneObject().scene().Destroy(&old->sceneObject());
                CreateChunk(cx, cy, cz);
                if (Random::Game().Range(0, 100) <= 4) co_await NextFrame{};
            }
    if (gMode == GraphicsMode::Fast) {
        GenerateChunksAroundPlayer();
        StartRoutine(GenerateChunks());
    }
}
