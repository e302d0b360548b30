#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/blocks/CellGrid.h"
#include "game/blocks/GraphicsMode.h"
#include "game/state/GameState.h"

// What a chunk reads of the world it shows: the cells, the chunk edge and the graphics mode. The
// world is the one source in the game; chunks reach it through this, not through the rest of the
// world's jobs.
class ChunkSource : public engine::Behaviour {
  public:
    virtual const CellGrid& Cells() const = 0;
    virtual int32_t ChunkEdge() const = 0;
    virtual GraphicsMode DrawMode() const = 0;

    // The source of the scene's chunks once it has started, until it is destroyed; null before.
    static ChunkSource* Current() { return GameState::world.chunkSource.Get(); }

  protected:
    static void MakeCurrent(ChunkSource* source) {
        GameState::world.chunkSource =
            source ? source->ref<ChunkSource>() : engine::Ref<ChunkSource>();
    }
};
