#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"

class Chunk;
class World;

// Which chunk objects of the world exist and when they are made: the first build around the
// player, the streaming pass at every chunk border the player crosses, the trickle that creates
// the queued chunks a few at a time, the drop onto the ground and the loading screen's end. World
// keeps the names (the delayed calls "SpawnNextChunk", "FloorPlayer" and the streaming fields)
// and forwards here; this holds the streaming's own bookkeeping.
class ChunkStreamer {
  public:
    explicit ChunkStreamer(World& world) : w_(world) {}

    struct PassBox {
        glm::ivec3 lo, hi;
    };

    engine::Routine GenerateChunks();
    void SpawnNextChunk();
    void GenerateChunksAroundPlayer();
    void GenerateStartChunks();
    void FloorPlayer();
    engine::Routine LoadingDelay();
    glm::vec3 LandingPosition() const;
    bool Loading() const;
    bool ViewBuilt() const;
    bool PassUnderWay() const { return passesRunning_ > 0; }
    glm::ivec2 SurfaceRowsBelow(int32_t cx, int32_t cz, int32_t boxBottom) const;
    PassBox ViewBox() const;
    void ForceLoadChunkAt(int32_t cx, int32_t cy, int32_t cz);
    void ForceLoadChunksAroundPlayer();
    bool InvisibleChunk(int32_t cx, int32_t cy, int32_t cz) const;
    bool BlockIsObscured(int32_t x, int32_t y, int32_t z) const;
    bool ChunkIsObscured(int32_t cx, int32_t cy, int32_t cz) const;
    Chunk* CreateChunk(int32_t cx, int32_t cy, int32_t cz);
    size_t LiveChunkCount() const;

  private:
    // Appends the visible, missing chunks of the first build (sphere plus the player's column).
    void QueueStartChunks(glm::ivec3 centreChunk, glm::ivec3 centreCell);
    void SortQueueByDistance(glm::ivec3 fromCell);
    // Schedules the trickle's next step unless one is already waiting.
    void ScheduleNextChunk(float delay);
    engine::Routine FloorWhenGroundIsBuilt();
    float ChunkDistance(int32_t cx, int32_t cy, int32_t cz) const;
    static float ChunkDistance(glm::ivec3 from, int32_t cx, int32_t cy, int32_t cz);

    World& w_;
    // Streaming passes under way (a pass spans frames, and a new one may start meanwhile).
    int32_t passesRunning_ = 0;
    // The trickle's chunks of the current frame, against its per-frame budget.
    int64_t trickleFrame_ = -1;
    int32_t trickleCreated_ = 0;
    bool loadingScreenDown_ = false;
};
