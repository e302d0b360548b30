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
#include "game/blocks/Blocks.h"
#include "game/creatures/SpawnOnSurface.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/TitleScreenManager.h"
#include "game/player/PlayerIO.h"
#include "game/state/GameState.h"
#include "game/world/StartMode.h"
#include "game/world/WorldDataFile.h"

using namespace engine;

World*& World::currentWorld = GameState::world.currentWorld;

namespace {
constexpr int kGameSceneIndex = 2;
}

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

void World::AttachGrid(std::shared_ptr<BlockGrid> grid) {
    world = std::move(grid);
    if (world && !world->cells.empty()) {
        mutableCells_ = world->cells.data();
        cells_ = mutableCells_;
        blockWidth_ = world->width;
        blockHeight_ = world->height;
    } else {
        mutableCells_ = nullptr;
        cells_ = nullptr;
        blockWidth_ = blockHeight_ = 0;
    }
    GridRewritten();
}

void World::CreateGrids() {
    AttachGrid(
        std::make_shared<BlockGrid>(worldBlockWidth(), worldBlockHeight(), worldBlockWidth()));
    chunks.assign(static_cast<size_t>(worldWidth) * static_cast<size_t>(worldHeight) *
                      static_cast<size_t>(worldWidth),
                  {});
}

void World::TrySetBlock(int32_t x, int32_t y, int32_t z, BlockId block) {
    if (!mutableCells_ || x < 0 || y < 0 || z < 0 || x >= blockWidth_ || y >= blockHeight_ ||
        z >= blockWidth_)
        return;
    ++edits_;
    mutableCells_[(static_cast<size_t>(x) * static_cast<size_t>(blockHeight_) +
                   static_cast<size_t>(y)) *
                      static_cast<size_t>(blockWidth_) +
                  static_cast<size_t>(z)] = block;
    if (columnTops_.empty()) return;
    int32_t& top = columnTops_[static_cast<size_t>(x) * static_cast<size_t>(blockWidth_) +
                               static_cast<size_t>(z)];
    if (block != game::blocks::kAir) {
        if (y > top) top = y;
    } else if (y == top) {
        int32_t below = y - 1;
        while (below >= 0 && GetBlock(x, below, z) == game::blocks::kAir) --below;
        top = below;
    }
}

bool World::ChunkExistsAt(int32_t x, int32_t y, int32_t z) const {
    if (!ChunkIsWithinBounds(x, y, z)) return false;
    size_t i = ChunkIndex(x, y, z);
    return i < chunks.size() && static_cast<bool>(chunks[i]);
}

void World::TrackPlayer() {
    SceneObject* p = player.Get();
    if (!p) return;
    glm::vec3 pos = p->transform().position();
    float cs = static_cast<float>(chunkSize);
    playerChunkPos = {RoundToCell(pos.x / cs), RoundToCell(pos.y / cs), RoundToCell(pos.z / cs)};
    playerPos = {RoundToCell(pos.x), RoundToCell(pos.y), RoundToCell(pos.z)};
}

int32_t World::DrawSeed() {
    if (fixedSeed >= 0) return fixedSeed;
    return Random::Game().Range(0, 100000);
}

void World::Awake() {
    currentWorld = this;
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
    savedGMode_ = gMode;
    if (graphicsModeOverride >= 0 && graphicsModeOverride <= 2) {
        gMode = overrideGMode_ = static_cast<GraphicsMode>(graphicsModeOverride);
        gModeOverridden_ = true;
    }
    if (!worldIsFromSaveFile) s = DrawSeed();
    if (!world) {
        worldIsFromSaveFile = false;
        CreateGrids();
        if (PlayerIO* io = playerIO.Get()) {
            io->hotbarBlocks = std::make_shared<std::vector<uint8_t>>(PlayerIO::DefaultHotbar());
            io->currentSlot = 0;
        }
        s = DrawSeed();
    }
    Random::Game().InitState(s);
    start_mode::StartClock::MarkSceneStart();
    Invoke("GenerateWorld", StartDelay(2.0f));
    ApplyGraphicsModeEffects();
    if (TitleScreenManager::isSurvivalMode) Invoke("SpawnEnemies", 10.0f);
    if (PlayerIO* io = playerIO.Get())
        if (SceneObject* btn = io->inventory_Btn.Get())
            btn->SetActive(TitleScreenManager::isSurvivalMode);
}

void World::LoadWorld() {
    WorldDataLimits limits;
    limits.chunkSize = chunkSize;
    WorldDataLoadResult r = LoadWorldDataFile(kSaveFileName, limits);
    if (r.status == SaveLoadStatus::Unreadable) keepSaveFile_ = true;
    if (r.status != SaveLoadStatus::Loaded) return;

    currentWorldData = std::move(r.data);
    WorldData& d = currentWorldData;
    ApplyHotbar(d);
    gMode = d.gMode;
    if (PauseMenu* pm = PauseMenu::pauseMenu) {
        pm->music = d.music;
        pm->invertMouse = d.invertMouse;
    }
    worldIsFromSaveFile = true;
    if (d.map && (d.map->width != worldBlockWidth() || d.map->height != worldBlockHeight())) {
        // The reader only lets through grids that form a whole world, so the world takes its size
        // from the file rather than cutting or padding what the player built.
        Log::Info("World: the save file holds a world of {} x {} x {} cells; using its size",
                  d.map->width, d.map->height, d.map->depth);
        const glm::ivec2 sceneSize{worldBlockWidth(), worldBlockHeight()};
        worldWidth = d.map->width / chunkSize;
        worldHeight = d.map->height / chunkSize;
        chunks.assign(static_cast<size_t>(worldWidth) * static_cast<size_t>(worldHeight) *
                          static_cast<size_t>(worldWidth),
                      {});
        PlacePlayerForWorldSize(sceneSize.x, sceneSize.y);
    }
    AttachGrid(d.map);
    gridComplete_ = static_cast<bool>(d.map);
    if (gridComplete_) savedMark_ = CurrentMark();
}

void World::ApplyHotbar(WorldData& d) {
    PlayerIO* io = playerIO.Get();
    if (!io) return;
    // A record written elsewhere may lack the hotbar, hold another number of slots or point past
    // them; the player gets a usable hotbar of nine rather than one the slot reads past.
    const size_t slots = PlayerIO::DefaultHotbar().size();
    if (!d.hotbar || d.hotbar->size() != slots) {
        Log::Warning("World: the save file holds {}; using the default hotbar",
                     d.hotbar ? "a hotbar of " + std::to_string(d.hotbar->size()) + " slots"
                              : std::string("no hotbar"));
        d.hotbar = std::make_shared<std::vector<uint8_t>>(PlayerIO::DefaultHotbar());
        d.curHotbarSlot = 0;
    } else if (d.curHotbarSlot < 0 || d.curHotbarSlot >= static_cast<int32_t>(slots)) {
        Log::Warning("World: the saved hotbar slot {} does not exist; selecting slot 0",
                     d.curHotbarSlot);
        d.curHotbarSlot = 0;
    }
    io->hotbarBlocks = d.hotbar;
    io->currentSlot = d.curHotbarSlot;
}

bool World::SaveWorld() {
    WorldData& d = currentWorldData;
    if (PauseMenu* pm = PauseMenu::pauseMenu) d.music = pm->music;
    if (PlayerIO* io = playerIO.Get()) {
        d.hotbar = io->hotbarBlocks;
        d.curHotbarSlot = io->currentSlot;
    }
    // A mode the command line chose for this run is not the player's choice until they change it.
    d.gMode = gModeOverridden_ && gMode == overrideGMode_ ? savedGMode_ : gMode;
    if (PauseMenu* pm = PauseMenu::pauseMenu) d.invertMouse = pm->invertMouse;
    d.map = world;
    if (!gridComplete_) {
        Log::Info("World: not saved: the world is still being made; {} is left as it was",
                  kSaveFileName);
        return true;
    }
    if (keepSaveFile_ && SaveFileStillThere()) return RefuseToReplaceSaveFile();
    keepSaveFile_ = false;
    if (!SaveWorldDataFile(kSaveFileName, d)) return false;
    savedMark_ = CurrentMark();
    return true;
}

World::SaveMark World::CurrentMark() const {
    SaveMark m;
    m.edits = edits_;
    if (const PlayerIO* io = playerIO.Get()) {
        if (io->hotbarBlocks) m.hotbar = *io->hotbarBlocks;
        m.slot = io->currentSlot;
    }
    m.gMode = gModeOverridden_ && gMode == overrideGMode_ ? savedGMode_ : gMode;
    if (const PauseMenu* pm = PauseMenu::pauseMenu) {
        m.music = pm->music;
        m.invertMouse = pm->invertMouse;
    }
    return m;
}

bool World::UnsavedChanges() const {
    if (!gridComplete_) return false;
    return !savedMark_ || *savedMark_ != CurrentMark();
}

bool World::SaveFileStillThere() const {
    std::error_code ec;
    return std::filesystem::symlink_status(kSaveFileName, ec).type() !=
           std::filesystem::file_type::not_found;
}

bool World::RefuseToReplaceSaveFile() const {
    Log::Error("World: not saved: the save file {} could not be used at start-up and is left as "
               "it is; move it away, and the next save is written",
               std::filesystem::absolute(kSaveFileName).string());
    return false;
}

void World::NewWorldGen() {
    // Even a record without a grid would replace the file that could not be used.
    if (keepSaveFile_ && SaveFileStillThere()) {
        RefuseToReplaceSaveFile();
        return;
    }
    if (!SaveWorld()) return;
    currentWorldData.map.reset();
    if (!SaveWorldDataFile(kSaveFileName, currentWorldData)) return;
    SceneManager::LoadScene(kGameSceneIndex);
}

void World::GenerateNewWorld() {
    Time::timeScale = 1.0f;
    SceneManager::LoadScene(kGameSceneIndex);
}

void World::SpawnEnemies() {
    if (SpawnOnSurface* sp = EnemiesSpawner.Get()) sp->SetEnabled(true);
}

void World::OnApplicationQuit() {
    if (SaveWorld()) return;
    // The player's progress is lost: whoever started the game gets to know.
    Application::SetExitCode(1);
    if (!keepSaveFile_) Log::Error("World: the world could not be saved at quit");
}

void World::OnDestroy() {
    if (currentWorld == this) currentWorld = nullptr;
}

void World::Update() {
    TrackPlayer();
    if (playerChunkPos != lastPlayerChunkPos) {
        ForceLoadChunksAroundPlayer();
        finishedGeneratingChunks = false;
        StartRoutine(GenerateChunks());
        lastPlayerChunkPos = playerChunkPos;
        counter = 0;
    }
}

void World::SetLoadingText(const std::string& text) {
    loadingStage_ = text;
    if (Text* t = loadingWorldInfo.Get()) t->text = text;
    if (Text* t = loadingWorldInfoShadow.Get()) t->text = text;
}

void World::ApplyGraphicsModeEffects() {
    bool insane = gMode == GraphicsMode::Insane;
    for (auto* fx : {bloomEffect.Get(), motionBlurEffect.Get(), occlusionEffect.Get()})
        if (fx) fx->SetEnabled(insane);
    RenderSettings::fog = insane;
    if (Light* l = sun.Get()) l->shadows = insane ? LightShadows::Soft : LightShadows::None;
}
