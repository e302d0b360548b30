/*
 * Tests the World component, mostly as the loaded game scene sets it up: block reads and writes,
 * column tops, the player's cell and chunk, start-up choices, and what the save file carries
 * between runs. A typical test loads the scene, lets RunFor pass the seconds in which the world is
 * generated, changes something, then quits and restarts to see what comes back from general.data.
 * Order matters: launch settings and hand-made save files must be in place before the scene loads,
 * and a new world has to be finished before Quit will write it. After a Restart, only the returned
 * World pointer should be used.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffect.h"
#include "engine/ui/Text.h"
#include "game/creatures/SpawnOnSurface.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/TitleScreenManager.h"
#include "game/player/PlayerIO.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/World.h"
#include "game/world/WorldDataFile.h"
#include "tests/game/world/WorldSceneFixture.h"

using namespace engine;

namespace {

using WorldTest = WorldSceneFixture;

TEST_F(WorldTest, GetBlockOutsideTheBox) {
    World* w = LoadGame();
    const int W = w->worldBlockWidth(), H = w->worldBlockHeight();
    ASSERT_EQ(W, 32);
    ASSERT_EQ(H, 32);
    w->TrySetBlock(5, 5, 5, 9);
    w->TrySetBlock(W - 1, H - 1, W - 1, 7);
    struct Case {
        int x, y, z;
        int expected;
    };
    // The sides and the floor read as solid (1), while the space above the top reads as air (0).
    // The sides are decided before the height: {W, H, W} and {-1, H + 3, 0} lie above the top as
    // well, yet give 1. The INT32 extremes check that the bounds test holds for any int
    // coordinate.
    for (Case c : {Case{-1, 5, 5, 1}, Case{5, -1, 5, 1}, Case{5, 5, -1, 1}, Case{W, 0, 0, 1},
                   Case{0, 0, W, 1}, Case{0, H, 0, 0}, Case{W, H, W, 1}, Case{-1, H + 3, 0, 1},
                   Case{5, 5, 5, 9}, Case{W - 1, H - 1, W - 1, 7}, Case{INT32_MIN, 0, 0, 1},
                   Case{0, INT32_MAX, 0, 0}}) {
        EXPECT_EQ(w->GetBlock(c.x, c.y, c.z), c.expected) << c.x << "," << c.y << "," << c.z;
    }
    // Writes outside the box change nothing and do not crash.
    std::vector<uint8_t> before = w->world->cells;
    // Only the first element names std::tuple; the list's element type is deduced from it, and the
    // other braced triples convert to that type.
    for (auto [x, y, z] :
         {std::tuple{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {W, 0, 0}, {0, H, 0}, {0, 0, W}})
        w->TrySetBlock(x, y, z, 3);
    // The whole array is compared because an unchecked coordinate can land in another valid cell.
    // With W and H at 32, (0, 0, 32) would give index (0 * 32 + 0) * 32 + 32 = 32, which is the
    // cell of (0, 1, 0).
    EXPECT_EQ(w->world->cells, before);
    // The grid is one contiguous array, z fastest, then y, then x.
    EXPECT_EQ(w->world->cells[(static_cast<size_t>(5) * H + 5) * W + 5], 9);
}

TEST_F(WorldTest, GetBlockBeforeTheGridExists) {
    SceneObject* o = scene->CreateObject("w");
    // Awake is held back so that the World has its size but no grid yet. Bounds must still be
    // answered from the size alone: 2 chunks of 16 blocks make x = 32 the first cell outside.
    scene->BeginDeferAwake();
    World* w = o->AddComponent<World>();
    w->worldWidth = 2;
    w->worldHeight = 2;
    EXPECT_EQ(w->GetBlock(3, 3, 3), 0);
    EXPECT_EQ(w->GetBlock(-1, 3, 3), 1);
    EXPECT_EQ(w->GetBlock(32, 3, 3), 1);
    w->TrySetBlock(3, 3, 3, 5); // nothing to write into
    // The deferral ends only after the checks, which need the state before Awake.
    scene->EndDeferAwake();
}

TEST_F(WorldTest, PlayerCellAndChunkRoundTiesToEven) {
    World* w = LoadGame();
    struct Case {
        glm::vec3 pos;
        glm::ivec3 cell, chunk;
    };
    // The chunk is rounded from the position itself, not from the rounded cell. For x = 23.5 the
    // cell is 24, and 23.5 / 16 = 1.47 gives chunk 1, whereas 24 / 16 = 1.5 would round to 2. Ties
    // go to the even number: y = 40 gives 2.5 and chunk 2, y = 24 gives 1.5 and also chunk 2, and
    // y = 8 gives 0.5 and chunk 0.
    for (Case c : {Case{{23.5f, 40, -0.4f}, {24, 40, 0}, {1, 2, 0}},
                   Case{{24.5f, 8, 0.5f}, {24, 8, 0}, {2, 0, 0}},
                   Case{{-0.5f, 0, 8.0f}, {0, 0, 8}, {0, 0, 0}},
                   Case{{-1.5f, 24, 40.0f}, {-2, 24, 40}, {0, 2, 2}}}) {
        w->player->transform().SetPosition(c.pos);
        // The cell and chunk are refreshed by a frame, not by moving the transform.
        Step();
        EXPECT_EQ(w->playerPos, c.cell) << c.pos.x;
        EXPECT_EQ(w->playerChunkPos, c.chunk) << c.pos.x;
        EXPECT_EQ(w->lastPlayerChunkPos, c.chunk);
    }
    w->player->transform().SetPosition({4, 10, 4});
    Step();
    // The block counted as under the player is two cells below the player's position: y 8 for a
    // player at y 10.
    w->TrySetBlock(4, 8, 4, 13);
    EXPECT_EQ(w->GetBlockUnderPlayer(), 13);
}

TEST_F(WorldTest, ColumnTopsFollowEveryEdit) {
    World* w = LoadGame();
    RunFor(3.0); // generated
    const int W = w->worldBlockWidth(), H = w->worldBlockHeight();
    // The slow reference answer: the highest non-empty cell, found by walking down from the top,
    // or -1 for an empty column.
    auto scan = [&](int x, int z) {
        for (int y = H - 1; y >= 0; --y)
            if (w->GetBlock(x, y, z) != 0) return y;
        return -1;
    };
    auto expectAll = [&](const char* when) {
        for (int x = 0; x < W; ++x)
            for (int z = 0; z < W; ++z) ASSERT_EQ(w->ColumnTop(x, z), scan(x, z)) << when;
    };
    expectAll("after generation");
    // Edits at the tops, under them and in empty columns, breaking and placing.
    Random r(5);
    for (int i = 0; i < 4000; ++i) {
        int x = r.Range(0, W), z = r.Range(0, W);
        int top = w->ColumnTop(x, z);
        // One branch aims close to the column's current top, where the stored value has to change;
        // the other picks any height. An empty column has top -1, so max keeps y from going
        // negative. A y above the box is harmless, since such writes are ignored.
        int y = r.Range(0, 2) ? std::max(0, top + r.Range(-2, 3)) : r.Range(0, H);
        // Breaking outweighs placing, so tops often have to drop past gaps left by earlier edits.
        w->TrySetBlock(x, y, z, r.Range(0, 3) == 0 ? 5 : 0);
    }
    expectAll("after edits");
    // A column emptied down to nothing.
    for (int y = 0; y < H; ++y) w->TrySetBlock(3, y, 3, 0);
    // An empty column and a column outside the world both answer -1, so callers cannot tell them
    // apart by this value.
    EXPECT_EQ(w->ColumnTop(3, 3), -1);
    EXPECT_EQ(w->ColumnTop(-1, 3), -1);
    EXPECT_EQ(w->ColumnTop(3, W), -1);
}

TEST_F(WorldTest, ChunkGridEntries) {
    World* w = LoadGame();
    // Being within bounds is not enough for a chunk to exist: its entry must also have been
    // filled, which has not happened right after loading.
    EXPECT_FALSE(w->ChunkExistsAt(0, 0, 0)); // never filled
    EXPECT_FALSE(w->ChunkExistsAt(0, 2, 0)); // above the top
    EXPECT_FALSE(w->ChunkExistsAt(-1, 0, 0));
    EXPECT_TRUE(w->ChunkIsWithinBounds(1, 1, 1));
    EXPECT_FALSE(w->ChunkIsWithinBounds(2, 0, 0));
    // 32 blocks are 2 chunks along each axis, so 2 * 2 * 2 = 8 entries.
    EXPECT_EQ(w->chunks.size(), 8u);
}

TEST_F(WorldTest, NewWorldStartUp) {
    World* w = LoadGame();
    EXPECT_EQ(World::currentWorld, w);
    EXPECT_FALSE(w->worldIsFromSaveFile);
    EXPECT_EQ(w->s, 77); // the fixed seed of this run
    EXPECT_TRUE(w->IsInvoking("GenerateWorld"));
    EXPECT_FALSE(w->IsInvoking("SpawnEnemies"));
    EXPECT_FALSE(w->playerIO->inventory_Btn->activeSelf());
    RunFor(2.02);
    EXPECT_EQ(w->loadingWorldInfo->text, "Generating World");
    EXPECT_EQ(w->loadingWorldInfoShadow->text, w->loadingWorldInfo->text);
    // RunFor counts from the current game time, so this ends about 3.02 s after the start.
    RunFor(1.0);
    EXPECT_EQ(w->loadingWorldInfo->text, "Planting");
    EXPECT_EQ(w->GetBlock(3, 0, 3), 4);
}

TEST_F(WorldTest, SeedIsDrawnWhenNotFixed) {
    LaunchSettings::Get().seed.reset();
    // The seed must be the first number drawn from the game's generator during loading. Any
    // earlier draw there would shift the sequence and break the match with `check`.
    Random::Game().InitState(12345);
    World* w = LoadGame();
    Random check(12345);
    EXPECT_EQ(w->s, check.Range(0, 100000));
}

TEST_F(WorldTest, SurvivalSchedulesTheSpawnerAndShowsTheInventory) {
    TitleScreenManager::isSurvivalMode = true;
    World* w = LoadGame();
    EXPECT_TRUE(w->playerIO->inventory_Btn->activeSelf());
    EXPECT_FALSE(w->EnemiesSpawner->enabled());
    RunFor(9.9);
    EXPECT_FALSE(w->EnemiesSpawner->enabled());
    // The two runs bracket the spawner's delay: still off at 9.9 s, on by 10.1 s.
    RunFor(0.2);
    EXPECT_TRUE(w->EnemiesSpawner->enabled());
}

TEST_F(WorldTest, GraphicsModeEffectsAtStartUp) {
    for (int mode : {0, 1, 2}) {
        LaunchSettings::Get().graphicsMode = mode;
        World* w = Restart();
        bool insane = mode == 2;
        EXPECT_EQ(w->bloomEffect->enabled(), insane) << mode;
        EXPECT_EQ(w->motionBlurEffect->enabled(), insane) << mode;
        EXPECT_EQ(w->occlusionEffect->enabled(), insane) << mode;
        EXPECT_EQ(RenderSettings::fog, insane) << mode;
        EXPECT_EQ(w->sun->shadows, insane ? LightShadows::Soft : LightShadows::None) << mode;
    }
}

TEST_F(WorldTest, GraphicsOptionIsForThisRunOnly) {
    World* w = LoadGame();
    RunFor(3.0); // generated
    w->gMode = GraphicsMode::Insane;
    Quit();
    // The file now holds Insane, so Fast after the restart can only come from the launch option.
    LaunchSettings::Get().graphicsMode = 0;
    w = Restart();
    ASSERT_TRUE(w->worldIsFromSaveFile);
    EXPECT_EQ(w->gMode, GraphicsMode::Fast);
    EXPECT_FALSE(w->bloomEffect->enabled());
    Quit(); // the run's mode is not the player's choice: the saved one stays
    LaunchSettings::Get().graphicsMode.reset();
    w = Restart();
    EXPECT_EQ(w->gMode, GraphicsMode::Insane);

    // A change made in the game is the player's, even with the option given.
    LaunchSettings::Get().graphicsMode = 0;
    w = Restart();
    // One change from the option's Fast gives Fancy, which differs from the Insane still in the
    // file. The last check can therefore tell a newly saved mode from the old one.
    ASSERT_TRUE(w->CallMethod("ChangeGraphicsMode"));
    ASSERT_EQ(w->gMode, GraphicsMode::Fancy);
    Quit();
    LaunchSettings::Get().graphicsMode.reset();
    w = Restart();
    EXPECT_EQ(w->gMode, GraphicsMode::Fancy);
}

TEST_F(WorldTest, SavedWorldComesBackWithItsOptions) {
    World* w = LoadGame();
    RunFor(3.0); // generated
    w->TrySetBlock(1, 30, 1, 21);
    (*w->playerIO->hotbarBlocks)[3] = 27;
    w->playerIO->currentSlot = 6;
    w->gMode = GraphicsMode::Insane;
    PauseMenu::pauseMenu->music = false;
    PauseMenu::pauseMenu->invertMouse = true;
    // Copied before Quit, because the grid belongs to the world of the run that is ending.
    std::vector<uint8_t> cells = w->world->cells;
    Quit();
    ASSERT_TRUE(std::filesystem::exists("general.data"));

    w = Restart();
    EXPECT_TRUE(w->worldIsFromSaveFile);
    EXPECT_EQ(w->s, 0);
    EXPECT_EQ(w->world->cells, cells);
    EXPECT_EQ((*w->playerIO->hotbarBlocks)[3], 27);
    EXPECT_EQ(w->playerIO->currentSlot, 6);
    EXPECT_EQ(w->gMode, GraphicsMode::Insane);
    EXPECT_TRUE(w->bloomEffect->enabled());
    EXPECT_FALSE(PauseMenu::pauseMenu->music);
    EXPECT_TRUE(PauseMenu::pauseMenu->invertMouse);
    // The generator is seeded with 0 for a saved world.
    Random zero(0);
    // Equal next numbers also show that start-up drew nothing from the generator after seeding it.
    EXPECT_EQ(Random::Game().NextUInt(), zero.NextUInt());
    RunFor(2.1);
    EXPECT_EQ(w->loadingWorldInfo->text, "Loading World");
    EXPECT_TRUE(w->IsInvoking("GenerateStartChunks"));
    EXPECT_FALSE(w->IsInvoking("SpawnOres"));
}

TEST_F(WorldTest, NewWorldGenKeepsOptionsAndResetsTheHotbar) {
    World* w = LoadGame();
    RunFor(3.0);
    (*w->playerIO->hotbarBlocks)[0] = 33;
    w->playerIO->currentSlot = 4;
    w->gMode = GraphicsMode::Fancy;
    PauseMenu::pauseMenu->invertMouse = true;
    LaunchSettings::Get().seed = 4242;
    w->NewWorldGen();
    Step(); // the game scene is built again at the end of the frame
    World* fresh = World::currentWorld;
    ASSERT_NE(fresh, nullptr);
    // The old pointer serves only for comparison here; it must not be dereferenced once the scene
    // has been rebuilt.
    ASSERT_NE(fresh, w);
    EXPECT_FALSE(fresh->worldIsFromSaveFile);
    EXPECT_EQ(fresh->s, 4242);
    EXPECT_EQ(*fresh->playerIO->hotbarBlocks, PlayerIO::DefaultHotbar());
    EXPECT_EQ(fresh->playerIO->currentSlot, 0);
    EXPECT_EQ(fresh->gMode, GraphicsMode::Fancy);
    EXPECT_TRUE(PauseMenu::pauseMenu->invertMouse);
    // Only one frame has passed, so generation has not filled the new grid yet.
    EXPECT_TRUE(std::all_of(fresh->world->cells.begin(), fresh->world->cells.end(),
                            [](uint8_t c) { return c == 0; }));
}

TEST_F(WorldTest, GenerateNewWorldRestartsFromTheLastSave) {
    World* w = LoadGame();
    RunFor(3.0);
    w->TrySetBlock(2, 31, 2, 25);
    Quit();
    w = Restart();
    w->TrySetBlock(2, 31, 2, 0); // an edit after the save is lost
    Time::timeScale = 0.0f;
    w->GenerateNewWorld();
    EXPECT_EQ(Time::timeScale, 1.0f);
    Step();
    EXPECT_TRUE(World::currentWorld->worldIsFromSaveFile);
    // Despite the method's name, the saved world is loaded again: the cell holds the saved 25, not
    // the 0 set afterwards.
    EXPECT_EQ(World::currentWorld->GetBlock(2, 31, 2), 25);
}

TEST_F(WorldTest, PositionMembersStayAsTheyWereRead) {
    World* w = LoadGame();
    RunFor(3.0);
    w->currentWorldData.xPos = 1.5f;
    w->currentWorldData.playerXRot = -20.0f;
    w->player->transform().SetPosition({9, 9, 9});
    Quit();
    w = Restart();
    // Saving does not copy the player's position into these members: the player stood at 9, yet
    // xPos keeps 1.5 and yPos its 0.
    EXPECT_EQ(w->currentWorldData.xPos, 1.5f);
    EXPECT_EQ(w->currentWorldData.yPos, 0.0f);
    EXPECT_EQ(w->currentWorldData.playerXRot, -20.0f);
}

TEST_F(WorldTest, GridOfAnotherValidSizeGivesTheWorldItsSize) {
    WorldData d;
    d.map = std::make_shared<BlockGrid>(48, 16, 48);
    d.map->cells[d.map->Index(47, 15, 47)] = 12;
    d.hotbar = std::make_shared<std::vector<uint8_t>>(PlayerIO::DefaultHotbar());
    ASSERT_TRUE(SaveWorldDataFile("general.data", d));
    World* w = LoadGame();
    // The size follows from the grid: 48 / 16 = 3 chunks wide and 16 / 16 = 1 high, hence 3 * 3 *
    // 1 = 9 chunk entries.
    EXPECT_EQ(w->worldWidth, 3);
    EXPECT_EQ(w->worldHeight, 1);
    EXPECT_EQ(w->chunks.size(), 9u);
    EXPECT_EQ(w->GetBlock(47, 15, 47), 12);
    EXPECT_EQ(w->GetBlock(48, 0, 0), 1);
}

TEST_F(WorldTest, SavedRecordWithoutAUsableHotbarKeepsTheDefault) {
    struct Case {
        int slots; // -1: no hotbar at all
        int slot;
        int expectedSlot;
        bool keepsSlots;
    };
    // Only a hotbar of exactly 9 slots is kept. If it is refused, the saved slot goes with it,
    // even one that would be in range, such as 4 of 12. With 9 good slots, an index of 9 or -1
    // resets only the selection to 0.
    for (Case c :
         {Case{-1, 3, 0, false}, Case{0, 0, 0, false}, Case{5, 2, 0, false}, Case{8, 7, 0, false},
          Case{12, 4, 0, false}, Case{9, 9, 0, true}, Case{9, -1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots, slot " << c.slot);
        WorldData d;
        d.map = std::make_shared<BlockGrid>(32, 32, 32);
        if (c.slots >= 0) d.hotbar = std::make_shared<std::vector<uint8_t>>(c.slots, 21);
        d.curHotbarSlot = c.slot;
        ASSERT_TRUE(SaveWorldDataFile("general.data", d));
        // Created anew for each case, before the restart, so the count covers this load alone.
        LogCapture log;
        World* w = Restart();
        ASSERT_TRUE(w->worldIsFromSaveFile);
        ASSERT_TRUE(w->playerIO->hotbarBlocks);
        if (c.keepsSlots)
            EXPECT_EQ(*w->playerIO->hotbarBlocks, std::vector<uint8_t>(9, 21));
        else
            EXPECT_EQ(*w->playerIO->hotbarBlocks, PlayerIO::DefaultHotbar());
        EXPECT_EQ(w->playerIO->currentSlot, c.expectedSlot);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // What the player then saves is the hotbar they have.
        Quit();
        WorldDataLoadResult r = LoadWorldDataFile("general.data", {});
        ASSERT_EQ(r.status, SaveLoadStatus::Loaded);
        ASSERT_TRUE(r.data.hotbar);
        EXPECT_EQ(r.data.hotbar->size(), 9u);
    }
}

TEST_F(WorldTest, RejectedFileStartsANewWorldAndIsKept) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream("general.data", std::ios::binary) << "not a save";
    LogCapture log;
    World* w = LoadGame();
    EXPECT_FALSE(w->worldIsFromSaveFile);
    EXPECT_TRUE(std::filesystem::exists("general.data.bad"));
    // The rejected file was moved aside, and nothing replaces it until the new world has been made
    // and saved.
    EXPECT_FALSE(std::filesystem::exists("general.data"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(w->IsInvoking("GenerateWorld"));
}

} // namespace

namespace {

// What the browser's periodic save asks: a made world not yet saved, an edit, another hotbar or
// option since the last save or load; nothing while the world is still being made.
TEST_F(WorldTest, UnsavedChangesFollowEditsAndOptionsSinceTheLastSaveOrLoad) {
    World* w = LoadGame();
    EXPECT_FALSE(w->UnsavedChanges()) << "still being made";
    RunFor(3.0);
    EXPECT_TRUE(w->UnsavedChanges()) << "made, never saved";
    ASSERT_TRUE(w->SaveWorld());
    EXPECT_FALSE(w->UnsavedChanges());
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a block", [&] { w->PlaceBlock(1, 30, 1, 21); }},
        {"the hotbar", [&] { (*w->playerIO->hotbarBlocks)[3] = 27; }},
        {"the slot", [&] { w->playerIO->currentSlot = 6; }},
        {"the music", [&] { PauseMenu::pauseMenu->music = !PauseMenu::pauseMenu->music; }},
    };
    // Each change starts from the state the previous save left clean, so the answer turns true
    // because of that change alone.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(w->UnsavedChanges());
        ASSERT_TRUE(w->SaveWorld());
        EXPECT_FALSE(w->UnsavedChanges());
    }
    Quit();
    w = Restart();
    RunFor(3.0);
    // Three seconds of start-up work on a loaded world must not count as an edit.
    EXPECT_FALSE(w->UnsavedChanges()) << "as loaded";
}

} // namespace
