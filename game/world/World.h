#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/blocks/Blocks.h"
#include "game/terrain/DensityMask.h"
#include "game/world/BlockGrid.h"
#include "game/world/GraphicsMode.h"
#include "game/world/WorldData.h"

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

using BlockId = uint8_t;

// The block world of the game scene: the block grid, the chunk grid, the world's start-up, its
// save file and the generation stages. One per game scene, reached through World::currentWorld.
class World : public engine::Behaviour {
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
        using namespace game::blocks;
        if ((x | y | z) < 0) return kBeyondSides;
        if (!cells_) [[unlikely]]
            return (x >= worldBlockWidth() || z >= worldBlockWidth()) ? kBeyondSides : kAir;
        if (x >= blockWidth_ || z >= blockWidth_) return kBeyondSides;
        if (y >= blockHeight_) return kAboveTop;
        return cells_[(static_cast<size_t>(x) * static_cast<size_t>(blockHeight_) +
                       static_cast<size_t>(y)) *
                          static_cast<size_t>(blockWidth_) +
                      static_cast<size_t>(z)];
    }
    void TrySetBlock(int32_t x, int32_t y, int32_t z, BlockId block);
    // True when a filled cell stands anywhere above (x, y, z) inside the world; never for cells
    // outside the world's columns or below its floor. The cell itself does not count.
    bool BlockIsShadedAt(int32_t x, int32_t y, int32_t z) const;
    // The highest non-air cell of column (x, z), -1 for an empty column or one outside the grid.
    // Kept up to date by TrySetBlock and AttachGrid; code that writes the cells directly (the
    // generation stages) calls GridRewritten afterwards.
    int32_t ColumnTop(int32_t x, int32_t z) const {
        if (x < 0 || z < 0 || x >= blockWidth_ || z >= blockWidth_ || columnTops_.empty())
            return -1;
        return columnTops_[static_cast<size_t>(x) * static_cast<size_t>(blockWidth_) +
                           static_cast<size_t>(z)];
    }
    bool HasColumnTops() const { return !columnTops_.empty(); }
    void GridRewritten();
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

    // Rounded to the nearest integer, ties to even, as every position-to-cell step of the world.
    // Held to +-kFarCell, far outside any world yet small enough that cell and chunk arithmetic
    // around it stays exact; not a number counts as the origin.
    static constexpr int32_t kFarCell = 1 << 20;
    static int32_t RoundToCell(float v) {
        if (std::isnan(v)) return 0;
        const float r = std::nearbyint(std::clamp(v, -float(kFarCell), float(kFarCell)));
        return static_cast<int32_t>(r);
    }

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
    bool GridComplete() const { return gridComplete_; }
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
    void GenerateStartChunks();

    // --- chunk streaming
    // The streaming pass: queues the missing visible chunks around the player, a frame at a time.
    engine::Routine GenerateChunks();
    void SpawnNextChunk();
    void GenerateChunksAroundPlayer();
    void FloorPlayer();
    engine::Routine LoadingDelay();
    // Where the player will come to stand when dropped: its position with the feet on the highest
    // solid cell under it (its own position when there is nothing under it).
    glm::vec3 LandingPosition() const;
    // The loading screen is up (the player has not been handed the world yet, or only just).
    bool Loading() const;
    // Every chunk the last pass queued exists and has built its meshes, and no pass is under way:
    // the view is as built as streaming makes it.
    bool ViewBuilt() const;
    bool PassUnderWay() const { return passesRunning_ > 0; }
    // The chunk rows a pass reaches below its box in chunk column (cx, cz): those that hold the
    // surface there, when it lies lower than `boxBottom`. x > y when there are none.
    glm::ivec2 SurfaceRowsBelow(int32_t cx, int32_t cz, int32_t boxBottom) const;
    // The view's box around the player's chunk (the pass reaches `lookAhead` further).
    struct PassBox {
        glm::ivec3 lo, hi;
    };
    PassBox ViewBox() const;
    void ForceLoadChunkAt(int32_t cx, int32_t cy, int32_t cz);
    // The 2 x 2 x 2 chunks that meet at the corner `playerChunkPos` names: all the ground the
    // player can reach before its chunk position changes again. The trickle alone falls behind a
    // walking player, since every crossing restarts its queue.
    void ForceLoadChunksAroundPlayer();
    // A chunk that would show nothing: every cell air or buried under solid neighbours.
    bool InvisibleChunk(int32_t cx, int32_t cy, int32_t cz) const;
    bool BlockIsObscured(int32_t x, int32_t y, int32_t z) const;
    bool ChunkIsObscured(int32_t cx, int32_t cy, int32_t cz) const;
    // Creates the chunk object at (cx, cy, cz) with the current mode's material.
    Chunk* CreateChunk(int32_t cx, int32_t cy, int32_t cz);
    size_t LiveChunkCount() const;

    // --- graphics modes
    // Moves to the next mode and rebuilds every chunk, spread over frames.
    void ChangeGraphicsMode();
    // Streams to `chunks` around the player from the next frame on and draws the fog to match.
    void SetViewDistance(float chunks);
    engine::Routine UpdateGraphicsMode();

    // Screen effects, fog and shadows for the current graphics mode (only Insane has them).
    void ApplyGraphicsModeEffects();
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

    const char* TypeName() const override { return "World"; }

  private:
    void CreateGrids();
    // Appends the visible, missing chunks of the first build (sphere plus the player's column).
    void QueueStartChunks(glm::ivec3 centreChunk, glm::ivec3 centreCell);
    // A wait of the start: the classic delay, or the next frame with the quick start (each
    // stage's text is then on screen for one frame).
    float StartDelay(float classicSeconds) const { return quickStart ? 0.0f : classicSeconds; }
    void SortQueueByDistance(glm::ivec3 fromCell);
    // Schedules the trickle's next step unless one is already waiting.
    void ScheduleNextChunk(float delay);
    engine::Routine FloorWhenGroundIsBuilt();
    float ChunkDistance(int32_t cx, int32_t cy, int32_t cz) const;
    static float ChunkDistance(glm::ivec3 from, int32_t cx, int32_t cy, int32_t cz);
    void TrackPlayer();
    int32_t DrawSeed();
    void ApplyHotbar(WorldData& d);
    // Whatever stood at the save file's name (a folder, a link, a file) has not been taken away.
    bool SaveFileStillThere() const;
    // Says why the save file is not written; false, for the caller to return.
    bool RefuseToReplaceSaveFile() const;

    const uint8_t* cells_ = nullptr;
    uint8_t* mutableCells_ = nullptr;
    int32_t blockWidth_ = 0;
    int32_t blockHeight_ = 0;
    game::DensityMask denseCells_;
    std::vector<int32_t> columnTops_; // [x * width + z], for a grid with all its cells
    bool gridComplete_ = false;
    // What a save holds besides the cells, with a count of the cell writes in their place.
    struct SaveMark {
        uint64_t edits = 0;
        std::vector<uint8_t> hotbar;
        int32_t slot = 0;
        GraphicsMode gMode = GraphicsMode::Fast;
        bool music = true;
        bool invertMouse = false;
        bool operator==(const SaveMark&) const = default;
    };
    SaveMark CurrentMark() const;
    uint64_t edits_ = 0;
    std::string loadingStage_;
    std::optional<SaveMark> savedMark_;
    // The save file could not be used and stays as it is: this game's world is not saved over it
    // while it is there.
    bool keepSaveFile_ = false;
    // The graphics mode a save keeps while the player has not changed the mode this run's
    // override set (the override is for this run only).
    GraphicsMode savedGMode_ = GraphicsMode::Fast;
    GraphicsMode overrideGMode_ = GraphicsMode::Fast;
    bool gModeOverridden_ = false;
    // Streaming passes under way (a pass spans frames, and a new one may start meanwhile).
    int32_t passesRunning_ = 0;
    // The trickle's chunks of the current frame, against its per-frame budget.
    int64_t trickleFrame_ = -1;
    int32_t trickleCreated_ = 0;
    bool loadingScreenDown_ = false;
};
