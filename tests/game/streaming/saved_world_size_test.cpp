// A saved world keeps its own size whatever size the scene asks for, and the player starts on its
// ground: not beside a narrower world, nor inside the rock of a taller one.
#include <cmath>

#include "engine/core/Application.h"
#include "engine/physics/CharacterController.h"
#include "game/world/World.h"
#include "tests/game/streaming/PlayerGround.h"
#include "tests/support/GameSceneFixture.h"

using namespace engine;

namespace {

class SavedWorldSizeTest : public GameSceneFixture {
  protected:
    // Makes a world of `width` x `height` chunks and quits once it is built, which saves it.
    void SaveWorldOfSize(int width, int height) {
        LaunchSettings::Get().worldWidth = width;
        LaunchSettings::Get().worldHeight = height;
        LaunchSettings::Get().seed = 7;
        LoadGame();
        RunFor(7.0);
        ASSERT_TRUE(World::currentWorld->worldInitialized);
        Application::Quit();
        Step();
        Restart();
        LaunchSettings::Get() = LaunchSettings{};
    }
    void Restart() {
        Application::ResetQuit();
        loop.reset();
        scene.reset();
        Time::Reset();
        World::currentWorld = nullptr;
        scene = std::make_unique<Scene>();
        loop = std::make_unique<GameLoop>(*scene);
    }
};

TEST_F(SavedWorldSizeTest, PlayerStandsOnTheGroundOfASavedWorldOfAnotherSize) {
    struct Case {
        const char* what;
        int width, height; // the saved world's, in chunks; the scene asks for 16 x 8
    };
    const Case cases[] = {{"narrower", 4, 4}, {"taller", 4, 12}, {"wider", 24, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveWorldOfSize(c.width, c.height);
        World* w = LoadGame();
        ASSERT_TRUE(w->worldIsFromSaveFile);
        ASSERT_EQ(w->worldWidth, c.width);
        ASSERT_EQ(w->worldHeight, c.height);
        RunFor(7.0);
        ASSERT_TRUE(w->worldInitialized);
        const SceneObject& p = *w->player.Get();
        const glm::vec3 pos = p.transform().position();
        const auto* cc = p.GetComponent<CharacterController>();
        EXPECT_TRUE(cc->isGrounded());
        // On the ground, above the centre of the world as the scene meant.
        EXPECT_TRUE(player_ground::FeetOnABlockTop(*w, p))
            << pos.x << ", " << pos.y << ", " << pos.z;
        const float centre = w->worldBlockWidth() * 0.5f;
        EXPECT_NEAR(pos.x, centre, 2.0f);
        EXPECT_NEAR(pos.z, centre, 2.0f);
        Restart();
        std::filesystem::remove(World::kSaveFileName);
    }
}

} // namespace
