#include "game/world/World.h"

#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timings.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffect.h"
#include "engine/ui/Text.h"
#include "game/creatures/SpawnOnSurface.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/TitleScreenManager.h"
#include "game/player/PlayerIO.h"
#include "game/world/WorldDataFile.h"

using namespace engine;

World* World::currentWorld = nullptr;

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
    mutableCells_[(static_cast<size_t>(x) * static_cast<size_t>(blockHeight_) +
                   static_cast<size_t>(y)) *
                      static_cast<size_t>(blockWidth_) +
                  static_cast<size_t>(z)] = block;
    if (columnTops_.empty()) return;
    int32_t& top = columnTops_[static_cast<size_t>(x) * static_cast<size_t>(blockWidth_) +
                               static_cast<size_t>(z)];
    if (block != 0) {
        if (y > top) top = y;
    } else if (y == top) {
        int32_t below = y - 1;
        while (below >= 0 && GetBlock(x, below, z) == 0) --below;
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
    LoadWorld();
    if (graphicsModeOverride >= 0 && graphicsModeOverride <= 2)
        gMode = static_cast<GraphicsMode>(graphicsModeOverride);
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
    Invoke("GenerateWorld", 2.0f);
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
    if (r.status != SaveLoadStatus::Loaded) return;

    currentWorldData = std::move(r.data);
    WorldData& d = currentWorldData;
    PlayerIO* io = playerIO.Get();
    if (io) {
        // A record written elsewhere may lack the hotbar or point past it; the player keeps a
        // usable hotbar rather than none.
        if (!d.hotbar) {
            Log::Warning("World: the save file holds no hotbar; using the default one");
            d.hotbar = std::make_shared<std::vector<uint8_t>>(PlayerIO::DefaultHotbar());
        }
        if (d.curHotbarSlot < 0 || d.curHotbarSlot >= static_cast<int32_t>(d.hotbar->size())) {
            Log::Warning("World: the saved hotbar slot {} does not exist; selecting slot 0",
                         d.curHotbarSlot);
            d.curHotbarSlot = 0;
        }
        io->hotbarBlocks = d.hotbar;
        io->currentSlot = d.curHotbarSlot;
    }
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
}

bool World::SaveWorld() {
    WorldData& d = currentWorldData;
    if (PauseMenu* pm = PauseMenu::pauseMenu) d.music = pm->music;
    if (PlayerIO* io = playerIO.Get()) {
        d.hotbar = io->hotbarBlocks;
        d.curHotbarSlot = io->currentSlot;
    }
    d.gMode = gMode;
    if (PauseMenu* pm = PauseMenu::pauseMenu) d.invertMouse = pm->invertMouse;
    d.map = world;
    return SaveWorldDataFile(kSaveFileName, d);
}

void World::NewWorldGen() {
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
    if (!SaveWorld()) Log::Error("World: the world could not be saved at quit");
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
