#include <filesystem>

#include <gtest/gtest.h>

#include "game/menus/PauseMenu.h"
#include "game/menus/TitleScreenManager.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/WorldDataFile.h"
#include "tests/game/menus/MenuFixture.h"

using namespace engine;

namespace {

// The whole flow on a small world: the game scene, its pause menu, the title and a new start.
class QuitToTitleTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        LaunchSettings::Get().worldWidth = 4;
        LaunchSettings::Get().worldHeight = 4;
        LaunchSettings::Get().seed = 7;
        LaunchSettings::Get().viewDistance = 4.0f;
        RegisterGameScenes();
    }
    World* StartGame() {
        SceneManager::LoadNow(*scene, 2);
        World* w = World::currentWorld;
        RunFor(6.0); // generated, built, player dropped
        EXPECT_TRUE(w && w->worldInitialized);
        return w;
    }
    // A block placed on the ground of a column away from the player: the edit to find again.
    glm::ivec3 Edit(World& w) {
        const glm::ivec3 cell{20, w.ColumnTop(20, 20) + 1, 20};
        w.PlaceBlock(cell.x, cell.y, cell.z, kPlaced);
        EXPECT_EQ(w.GetBlock(cell.x, cell.y, cell.z), kPlaced);
        return cell;
    }
    static BlockId SavedBlock(glm::ivec3 c) {
        WorldDataLoadResult r = LoadWorldDataFile(World::kSaveFileName, WorldDataLimits{});
        if (r.status != SaveLoadStatus::Loaded || !r.data.map) return 255;
        const BlockGrid& g = *r.data.map;
        return g.cells[(static_cast<size_t>(c.x) * g.height + c.y) * g.depth + c.z];
    }
    static constexpr BlockId kPlaced = 5;
};

TEST_F(QuitToTitleTest, LeavingForTheTitleSavesTheWorldAndTheNextStartFindsTheEdit) {
    World* w = StartGame();
    ASSERT_TRUE(w);
    const glm::ivec3 cell = Edit(*w);
    ASSERT_FALSE(std::filesystem::exists(World::kSaveFileName));

    LogCapture log;
    PressKey("escape");
    ASSERT_TRUE(PauseMenu::pauseMenu->paused);
    Click("QuitToTitleButton");
    EXPECT_TRUE(Shown("LeavingScreen"));
    RunFor(2.1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "title");
    EXPECT_TRUE(log.Contains("one  "));
    EXPECT_TRUE(log.Contains("two "));
    EXPECT_EQ(SavedBlock(cell), kPlaced);

    // Quitting from the title has no world to save; the file keeps the edit.
    Click("QuitButton");
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(SavedBlock(cell), kPlaced);

    // The next start of the game, straight into the game scene.
    Application::ResetQuit();
    loop = std::make_unique<GameLoop>(*scene);
    World* next = StartGame();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->worldIsFromSaveFile);
    EXPECT_EQ(next->GetBlock(cell.x, cell.y, cell.z), kPlaced);
}

TEST_F(QuitToTitleTest, WhenTheSaveFailsThePlayerStaysInTheGame) {
    World* w = StartGame();
    ASSERT_TRUE(w);
    const glm::ivec3 cell = Edit(*w);
    // A folder where the file belongs cannot be replaced by the save.
    std::filesystem::create_directory(World::kSaveFileName);
    LogCapture log;
    PauseMenu::pauseMenu->QuitToTitle();
    RunFor(2.1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "main");
    EXPECT_FALSE(Shown("LeavingScreen"));
    EXPECT_TRUE(log.Contains("could not be saved"));
    EXPECT_EQ(w, World::currentWorld);
    EXPECT_EQ(w->GetBlock(cell.x, cell.y, cell.z), kPlaced);
}

} // namespace
