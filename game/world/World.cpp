/*
 * Runs the life of the game scene's world: start-up, per-frame tracking of the player, and saving
 * at quit. Awake makes the grids, lets the save file replace them, settles mode and seed, and then
 * schedules GenerateWorld by name. From then on Update watches the player's chunk position and
 * starts a streaming pass whenever it changes. Saving, graphics modes and streaming are forwarded
 * to the parts, which work on this object's fields.
 */
#include "game/world/World.h"

#include <filesystem>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timings.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffect.h"
#include "engine/ui/Text.h"
#include "game/state/GameState.h"
#include "game/world/StartMode.h"
#include "game/world/WorldDataFile.h"
#include "game/world/WorldLinks.h"

using namespace engine;

World*& World::currentWorld = GameState::world.currentWorld;

namespace {
constexpr int kGameSceneIndex = 2;
}

// Invoke finds the stages by these strings, so a renamed stage needs the same name here and in its
// Invoke calls.
World::World() {
    RegisterMethod("GenerateWorld", [this] { GenerateWorld(); });
    RegisterMethod("SpawnOres", [this] { SpawnOres(); });
    RegisterMethod("GenerateCaves", [this] { GenerateCaves(); });
    RegisterMethod("Plant", [this] { Plant(); });
    RegisterMethod("GenerateStartChunks", [this] { GenerateStartChunks(); });
    RegisterMethod("SpawnNextChunk", [this] { SpawnNextChunk(); });
    RegisterMethod("FloorPlayer", [this] { FloorPlayer(); });
    RegisterMethod("ChangeGraphicsMode", [this] { ChangeGraphicsMode(); });
    RegisterMethod("SpawnEnemies", [this] { SpawnEnemies(); });
    RegisterMethod("NewWorldGen", [this] { NewWorldGen(); });
    RegisterMethod("GenerateNewWorld", [this] { GenerateNewWorld(); });
}

// The shared pointer owns the cells and grid_ only gets a raw pointer to them, so both have to
// change together.
void World::AttachGrid(std::shared_ptr<BlockGrid> grid) {
    world = std::move(grid);
    grid_.Attach(world.get());
}

void World::CreateGrids() {
    AttachGrid(
        std::make_shared<BlockGrid>(worldBlockWidth(), worldBlockHeight(), worldBlockWidth()));
    // Empties every chunk slot. A world of 16 x 8 x 16 chunks gets 2048.
    chunks.assign(static_cast<size_t>(worldWidth) * static_cast<size_t>(worldHeight) *
                      static_cast<size_t>(worldWidth),
                  {});
}

// Only a write that the grid reports as done counts as an edit for the save.
void World::TrySetBlock(int32_t x, int32_t y, int32_t z, BlockId block) {
    if (grid_.SetBlock(x, y, z, block)) save_.CountEdit();
}

bool World::ChunkExistsAt(int32_t x, int32_t y, int32_t z) const {
    // The bounds come first because ChunkIndex casts to size_t, where a negative coordinate would
    // turn into a huge one.
    if (!ChunkIsWithinBounds(x, y, z)) return false;
    size_t i = ChunkIndex(x, y, z);
    return i < chunks.size() && static_cast<bool>(chunks[i]);
}

void World::TrackPlayer() {
    SceneObject* p = player.Get();
    if (!p) return;
    glm::vec3 pos = p->transform().position();
    float cs = static_cast<float>(chunkSize);
    // Rounds to the nearest, not down, so this names the chunk corner closest to the player. With
    // an edge of 16, x = 23 gives 1 (1.44) and x = 25 gives 2 (1.56).
    playerChunkPos = {RoundToCell(pos.x / cs), RoundToCell(pos.y / cs), RoundToCell(pos.z / cs)};
    playerPos = {RoundToCell(pos.x), RoundToCell(pos.y), RoundToCell(pos.z)};
}

int32_t World::DrawSeed() {
    // Zero is a valid fixed seed; only negative values lead to a draw.
    if (fixedSeed >= 0) return fixedSeed;
    return Random::Game().Range(0, 100000);
}

void World::Awake() {
    currentWorld = this;
    MakeCurrent(this);
    // Checked before CreateGrids, which sizes the grid and the chunk list from these values.
    if (chunkSize <= 0 || worldWidth <= 0 || worldHeight <= 0) {
        Log::Error("World: chunk size {} and world size {} x {} chunks cannot make a world; using "
                   "16 and 16 x 8",
                   chunkSize, worldWidth, worldHeight);
        chunkSize = 16;
        worldWidth = 16;
        worldHeight = 8;
    }
    CreateGrids();
    TrackPlayer();
    if (int n = RemoveLeftoverTemporaries(kSaveFileName); n > 0)
        Log::Info("World: removed {} temporary file(s) left by interrupted saves", n);
    LoadWorld();
    // Follows LoadWorld so that the file's mode is the one remembered for saving.
    modes_.TakeOverride();
    if (!worldIsFromSaveFile) s = DrawSeed();
    // No grid after loading means starting over as a new world, with empty grids, the default
    // hotbar in slot 0 and a seed, which the line above skips for a world marked as loaded.
    if (!world) {
        worldIsFromSaveFile = false;
        CreateGrids();
        const WorldLinks& links = WorldLinks::Get();
        if (PlayerIO* io = playerIO.Get(); io && links.writeHotbar)
            links.writeHotbar(*io,
                              {std::make_shared<std::vector<uint8_t>>(links.defaultHotbar()), 0});
        s = DrawSeed();
    }
    // Comes after the seed is settled, so that the draws that follow repeat for the same seed.
    Random::Game().InitState(s);
    start_mode::StartClock::MarkSceneStart();
    Invoke("GenerateWorld", StartDelay(2.0f));
    ApplyGraphicsModeEffects();
    const WorldLinks& links = WorldLinks::Get();
    // The title screen's choice of a survival game (TitleScreenManager::isSurvivalMode).
    const bool survival = GameState::titleScreen.isSurvivalMode;
    if (survival) Invoke("SpawnEnemies", 10.0f);
    if (PlayerIO* io = playerIO.Get(); io && links.showInventoryButton)
        links.showInventoryButton(*io, survival);
}

void World::LoadWorld() {
    save_.Load();
}

bool World::SaveWorld() {
    return save_.Save();
}

bool World::UnsavedChanges() const {
    return save_.UnsavedChanges();
}

void World::NewWorldGen() {
    // When the clearing is refused, the current scene simply goes on.
    if (!save_.ClearForNewWorld()) return;
    SceneManager::LoadScene(kGameSceneIndex);
}

void World::GenerateNewWorld() {
    // The time scale is global and would otherwise carry over into the reloaded scene.
    Time::timeScale = 1.0f;
    SceneManager::LoadScene(kGameSceneIndex);
}

void World::SpawnEnemies() {
    const WorldLinks& links = WorldLinks::Get();
    if (SpawnOnSurface* sp = EnemiesSpawner.Get(); sp && links.enableSpawner)
        links.enableSpawner(*sp);
}

void World::OnApplicationQuit() {
    // A world still being generated also counts as success here, so quitting early leaves the exit
    // code alone.
    if (SaveWorld()) return;
    // The player's progress is lost: whoever started the game gets to know.
    Application::SetExitCode(1);
    if (!save_.KeepsUnusableFile()) Log::Error("World: the world could not be saved at quit");
}

void World::OnDestroy() {
    // Cleared only if still pointing here, since another World may have registered itself in its
    // Awake.
    if (currentWorld == this) currentWorld = nullptr;
    if (Current() == this) MakeCurrent(nullptr);
}

void World::Update() {
    TrackPlayer();
    // The chunks at the player's corner are made at once and the rest follow through the pass.
    // lastPlayerChunkPos starts far outside the world, so the first frame gets here too.
    if (playerChunkPos != lastPlayerChunkPos) {
        ForceLoadChunksAroundPlayer();
        finishedGeneratingChunks = false;
        StartRoutine(GenerateChunks());
        lastPlayerChunkPos = playerChunkPos;
        counter = 0;
    }
}

void World::SetLoadingText(const std::string& text) {
    // Kept apart from the text objects, so loadingStage() answers even when the scene has none.
    loadingStage_ = text;
    if (Text* t = loadingWorldInfo.Get()) t->text = text;
    if (Text* t = loadingWorldInfoShadow.Get()) t->text = text;
}

void World::ChangeGraphicsMode() {
    // Cycle pauses between frames, so it has to run as a routine and not as a plain call.
    StartRoutine(UpdateGraphicsMode());
}

Routine World::UpdateGraphicsMode() {
    return modes_.Cycle();
}
