// In the game scene as built, the health bar running empty brings up the pause menu's
// game-over panel, the way back to the title.
#include "engine/ui/Image.h"
#include "game/menus/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "tests/support/GameSceneFixture.h"

using namespace engine;

namespace {

class GameOverTest : public GameSceneFixture {};

TEST_F(GameOverTest, AnEmptyHealthBarShowsTheGameOverPanel) {
    LaunchSettings::Get().worldWidth = 2;
    LaunchSettings::Get().worldHeight = 2;
    LaunchSettings::Get().seed = 7;
    LoadGame();
    RunFor(6.5); // the player is on the ground and in control
    PlayerController* pc = PlayerController::instance;
    ASSERT_TRUE(pc && PauseMenu::pauseMenu);
    SceneObject* panel = PauseMenu::pauseMenu->GameOver.Get();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());
    pc->Health(0.6f);
    EXPECT_FALSE(panel->activeSelf()) << "health left";
    RunFor(1.1);
    pc->Health(0.6f);
    EXPECT_EQ(pc->HealthBar->fillAmount(), 0.0f);
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
