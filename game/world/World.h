#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/blocks/BlockGrid.h"
#include "game/blocks/Blocks.h"
#include "game/blocks/CellGrid.h"
#include "game/blocks/GraphicsMode.h"
#include "game/meshing/ChunkSource.h"
#include "game/terrain/DensityMask.h"
#include "game/world/ChunkStreamer.h"
#include "game/world/GraphicsModeSwitch.h"
#include "game/world/WorldData.h"
#include "game/world/WorldSave.h"

namespace engine {
class AudioSource;
class Light;
class Material;
class ScreenEffect;
class Text;
class Texture;
} // namespace engine

class Chunk;
class PlayerIO;
class SpawnOnSurface;

// The block world of the game scene: the chunk grid, the world's start-up and the generation
// stages, and the front of its parts, which can each be read alone: the cells (CellGrid, what
// chunks read through ChunkSource), chunk streaming (ChunkStreamer), the save file (WorldSave)
// and the graphics modes (GraphicsModeSwitch). The fields and methods keep their names here and
// forward to the parts. One per game scene, reached through World::currentWorld.
class World : public ChunkSource {
  public:
    World();

    static World*& currentWorld;

    // --- configuration (scene values)
    int32_t chunkSize = 16;
    float viewDistance = 6.0f;
    int32_t worldWidth = 128;
    int32_t worldHeight = 32;
    std::shared_ptr<BlockGrid> world;
    std::vector<engine::Ref<Chunk>> chunks; // [cx, cy, cz], cz fastest
    int32_t s = 0;
    GraphicsMode gMode = GraphicsMode::Fast;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<PlayerIO> playerIO;
    engine::ObjectTemplate chunk;
    std::shared_ptr<engine::Material> fastChunkMat, standardChunkMat, epicImageEffectsChunkMat;
    engine::Ref<engine::Light> sun;
    engine::Ref<engine::ScreenEffect> bloomEffect, motionBlurEffect, occlusionEffect;
    engine::ObjectTemplate particles;
    std::vector<std::shared_ptr<engine::Texture>> particleTextures;
    // Falling sand and gravel: the objects that take the place of a block whose support was
    // edited away, and their materials.
    engine::ObjectTemplate physicsSand, physicsGravel;
    std::shared_ptr<engine::Material> sandMat2, gravelMat2;
    engine::Ref<engine::Text> loadingWorldInfo, loadingWorldInfoShadow;
    engine::Ref<engine::SceneObject> loadingScreen;
    engine::Ref<engine::AudioSource> music;
    engine::Ref<SpawnOnSurface> EnemiesSpawner;
    // A fixed seed for a new world instead of the random draw (-1: draw one).
    int32_t fixedSeed = -1;
    // A graphics mode for this run that wins over the save file's, as if the file held it
    // (-1: none).
    int32_t graphicsModeOverride = -1;
    // Worker threads for the per-cell generation stages (0: every hardware thread).
    int32_t generationThreads = 0;
    // Quick: every wait of the start ends once what it waits for is done; classic: the fixed
    // delays. The scene takes it from the player's choice in the preferences.
    bool quickStart = true;
    // How much a streaming pass may test in one frame, in chunk positions (each one a visibility
    // scan of up to a chunk's cells): a box of 13 x 7 x 13 positions takes a few frames. Counted
    // in work, not time, so a seeded headless run stays the same on every machine.
    int32_t passPositionsPerFrame = 500;
    // Chunks beyond the view distance (across and up and down) that a pass also queues, after the
    // view itself, so the chunks a border crossing brings into view are mostly made already.
    float lookAhead = 1.0f;
    // The trickle while playing: up to `chunksPerStep` queued chunks every `trickleInterval`
    // seconds (0: every frame); behind the loading screen up to `loadingChunksPerFrame` a frame.
    // A chunk costs a few tenths of a millisecond (cells, meshes, colliders, upload), and no
    // frame makes more than one step's worth however many passes end in it.
    float trickleInterval = 0.05f;
    int32_t chunksPerStep = 2;
    int32_t loadingChunksPerFrame = 64;

    // --- state
    WorldData currentWorldData;
    bool worldIsFromSaveFile = false;
    bool worldInitialized = false;
    float curNoise = 0.0f;
    glm::ivec3 playerPos{0};
    glm::ivec3 playerChunkPos{0};
    // Far from any chunk, so that the first frame starts a streaming pass.
    static inline const glm::ivec3 kNoChunkYet{0, 1000, 0};
    glm::ivec3 lastPlayerChunkPos = kNoChunkYet;
    std::vector<glm::ivec3> chunkSpawnCues;
    int32_t counter = 0;
    bool finishedGeneratingChunks = false;

    static constexpr const char* kSaveFileName = "general.data";

    int32_t worldBlockWidth() const { return worldWidth * chunkSize; }
    int32_t worldBlockHeight() const { return worldHeight * chunkSize; }

    // Outside the box: solid ground beyond the four sides and below the floor, air above the top.
    BlockId GetBlock(int32_t x, int32_t y, int32_t z) const {
        if (!grid_.cells()) [[unlikely]] {
            using namespace game::blocks;
            if ((x | y | z) < 0) return kBeyondSides;
            return (x >= worldBlockWidth() || z >= worldBlockWidth()) ? kBeyondSides : kAir;
        }
        return grid_.GetBlock(x, y, z);
    }
    void TrySetBlock(int32_t x, int32_t y, int32_t z, BlockId block);
    // True when a filled cell stands anywhere above (x, y, z) inside the world; never for cells
    // outside the world's columns or below its floor. The cell itself does not count.
    bool BlockIsShadedAt(int32_t x, int32_t y, int32_t z) const {
        return Cells().BlockIsShadedAt(x, y, z);
    }
    // The highest non-air cell of column (x, z), -1 for an empty column or one outside the grid.
    // Kept up to date by TrySetBlock and AttachGrid; code that writes the cells directly (the
    // generation stages) calls GridRewritten afterwards.
    int32_t ColumnTop(int32_t x, int32_t z) const { return grid_.ColumnTop(x, z); }
    bool HasColumnTops() const { return grid_.HasColumnTops(); }
    void GridRewritten() { grid_.Rewritten(); }
    BlockId GetBlockUnderPlayer() const {
        return GetBlock(playerPos.x, playerPos.y - 2, playerPos.z);
    }
    bool ChunkIsWithinBounds(int32_t x, int32_t y, int32_t z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < worldWidth && y < worldHeight && z < worldWidth;
    }
    bool ChunkExistsAt(int32_t x, int32_t y, int32_t z) const;
    size_t ChunkIndex(int32_t x, int32_t y, int32_t z) const {
        return (static_cast<size_t>(x) * static_cast<size_t>(worldHeight) +
                static_cast<size_t>(y)) *
                   static_cast<size_t>(worldWidth) +
               static_cast<size_t>(z);
    }

    // Rounded to the nearest integer, ties to even, as every position-to-cell step of the world
    // (CellGrid::RoundToCell).
    static constexpr int32_t kFarCell = CellGrid::kFarCell;
    static int32_t RoundToCell(float v) { return CellGrid::RoundToCell(v); }

    // --- life of the world
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void LoadWorld();
    // Before the grid is complete (loaded, or through the last generation stage) nothing is
    // written and the file stays as it was: an unfinished world never replaces a save, and that
    // is no failure. False when the file could not be written, or must not be (the save file
    // found at start-up could not be used and is left as it is); the caller's operation ends
    // there.
    bool SaveWorld();
    // The world holds what its save file does not: a made world never saved, an edit, another
    // hotbar or option since the last save or load.
    bool UnsavedChanges() const;
    // The grid holds a whole world: loaded from the save file, or generated to the end.
    bool GridComplete() const { return save_.GridComplete(); }
    void NewWorldGen();
    void GenerateNewWorld();
    void SpawnEnemies();

    // --- block edits
    // Writes one cell of the grid (world coordinates; outside the world nothing happens). Block 4
    // is never replaced; breaking a block throws a burst of its particles and takes a plant
    // standing on it away too; sand and gravel left without support start to fall. Rebuilding
    // the meshes that show the cell is the caller's task.
    void PlaceBlock(int32_t x, int32_t y, int32_t z, BlockId block);
    // A burst of the block under the player, after a hard landing.
    void SpawnLandParticles();

    // --- generation stages (delayed calls by these names)
    void GenerateWorld();
    void SpawnOres();
    void GenerateCaves();
    void Plant();
    void GenerateStartChunks() { streamer_.GenerateStartChunks(); }

    // --- chunk streaming (the ChunkStreamer part)
    // The streaming pass: queues the missing visible chunks around the player, a frame at a time.
    engine::Routine GenerateChunks() { return streamer_.GenerateChunks(); }
    void SpawnNextChunk() { streamer_.SpawnNextChunk(); }
    void GenerateChunksAroundPlayer() { streamer_.GenerateChunksAroundPlayer(); }
    void FloorPlayer() { streamer_.FloorPlayer(); }
    engine::Routine LoadingDelay() { return streamer_.LoadingDelay(); }
    // Where the player will come to stand when dropped: its position with the feet on the highest
    // solid cell under it (its own position when there is nothing under it).
    glm::vec3 LandingPosition() const { return streamer_.LandingPosition(); }
    // The loading screen is up (the player has not been handed the world yet, or only just).
    bool Loading() const { return streamer_.Loading(); }
    // Every chunk the last pass queued exists and has built its meshes, and no pass is under way:
    // the view is as built as streaming makes it.
    bool ViewBuilt() const { return streamer_.ViewBuilt(); }
    bool PassUnderWay() const { return streamer_.PassUnderWay(); }
    // The chunk rows a pass reaches below its box in chunk column (cx, cz): those that hold the
    // surface there, when it lies lower than `boxBottom`. x > y when there are none.
    glm::ivec2 SurfaceRowsBelow(int32_t cx, int32_t cz, int32_t boxBottom) const {
        return streamer_.SurfaceRowsBelow(cx, cz, boxBottom);
    }
    // The view's box around the player's chunk (the pass reaches `lookAhead` further).
    using PassBox = ChunkStreamer::PassBox;
    PassBox ViewBox() const { return streamer_.ViewBox(); }
    void ForceLoadChunkAt(int32_t cx, int32_t cy, int32_t cz) {
        streamer_.ForceLoadChunkAt(cx, cy, cz);
    }
    // The 2 x 2 x 2 chunks that meet at the corner `playerChunkPos` names: all the ground the
    // player can reach before its chunk position changes again. The trickle alone falls behind a
    // walking player, since every crossing restarts its queue.
    void ForceLoadChunksAroundPlayer() { streamer_.ForceLoadChunksAroundPlayer(); }
    // A chunk that would show nothing: every cell air or buried under solid neighbours.
    bool InvisibleChunk(int32_t cx, int32_t cy, int32_t cz) const {
        return streamer_.InvisibleChunk(cx, cy, cz);
    }
    bool BlockIsObscured(int32_t x, int32_t y, int32_t z) const {
        return streamer_.BlockIsObscured(x, y, z);
    }
    bool ChunkIsObscured(int32_t cx, int32_t cy, int32_t cz) const {
        return streamer_.ChunkIsObscured(cx, cy, cz);
    }
    // Creates the chunk object at (cx, cy, cz) with the current mode's material.
    Chunk* CreateChunk(int32_t cx, int32_t cy, int32_t cz) {
        return streamer_.CreateChunk(cx, cy, cz);
    }
    size_t LiveChunkCount() const { return streamer_.LiveChunkCount(); }

    // --- graphics modes
    // Moves to the next mode and rebuilds every chunk, spread over frames.
    void ChangeGraphicsMode();
    // Streams to `chunks` around the player from the next frame on and draws the fog to match.
    void SetViewDistance(float chunks);
    engine::Routine UpdateGraphicsMode();

    // Screen effects, fog and shadows for the current graphics mode (only Insane has them).
    void ApplyGraphicsModeEffects() { modes_.ApplyEffects(); }
    const GraphicsModeSwitch& graphicsModes() const { return modes_; }
    void SetLoadingText(const std::string& text);
    // The stage the loading screen names ("" before the first).
    const std::string& loadingStage() const { return loadingStage_; }

    // The scene placed the player for a world of `sceneBlockWidth` x `sceneBlockHeight` cells,
    // but the world took another size from its save file: the player is moved to the same place
    // relative to the world's columns and its top, so it does not start beside a narrower world or
    // inside the rock of a taller one.
    void PlacePlayerForWorldSize(int32_t sceneBlockWidth, int32_t sceneBlockHeight);

    // Re-reads the grid pointer and extents after `world` was replaced.
    void AttachGrid(std::shared_ptr<BlockGrid> grid);

    // What the chunks read: the cells (with the world's extents as they are now), the chunk edge
    // and the graphics mode.
    const CellGrid& Cells() const override {
        grid_.SetWorldExtents(worldBlockWidth(), worldBlockHeight());
        return grid_;
    }
    int32_t ChunkEdge() const override { return chunkSize; }
    GraphicsMode DrawMode() const override { return gMode; }

    const char* TypeName() const override { return "World"; }

  private:
    void CreateGrids();
    // A wait of the start: the classic delay, or the next frame with the quick start (each
    // stage's text is then on screen for one frame).
    float StartDelay(float classicSeconds) const { return quickStart ? 0.0f : classicSeconds; }
    void TrackPlayer();
    int32_t DrawSeed();

    // Mutable only for the world's extents, which follow the scene values whenever it is read.
    mutable CellGrid grid_;
    game::DensityMask denseCells_;
    std::string loadingStage_;
    // The parts behind the front: the save file's bookkeeping, the graphics modes and the chunk
    // streaming.
    WorldSave save_{*this};
    GraphicsModeSwitch modes_{*this};
    ChunkStreamer streamer_{*this};
};
