#include <cmath>
#include <limits>

#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/World.h"
#include "tests/support/GameSceneFixture.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(CellRoundingTest, AnyFloatGivesACellAndFarOnesAreHeldFar) {
    struct Case {
        float v;
        int32_t cell;
    } cases[] = {{2.5f, 2},
                 {3.5f, 4},
                 {-0.5f, 0},
                 {-1.5f, -2},
                 {1e20f, World::kFarCell},
                 {-1e20f, -World::kFarCell},
                 {3e9f, World::kFarCell},
                 {kInf, World::kFarCell},
                 {-kInf, -World::kFarCell},
                 {kNaN, 0},
                 {std::numeric_limits<float>::denorm_min(), 0}};
    for (const Case& c : cases) EXPECT_EQ(World::RoundToCell(c.v), c.cell) << c.v;
}

class FarPlayerTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LaunchSettings::Get().worldWidth = 2;
        LaunchSettings::Get().worldHeight = 2;
        LaunchSettings::Get().seed = 77;
    }
};

// A player thrown far out of the world (a runaway script, a bad save) is tracked at the edge of
// the reachable cells and the world goes on streaming around it. (One thrown below the floor is
// brought back onto the ground instead, which the movement tests cover.)
TEST_F(FarPlayerTest, WorldTracksAPlayerFarOutsideIt) {
    SceneManager::LoadNow(*scene, 2);
    World* w = World::currentWorld;
    ASSERT_TRUE(w);
    RunFor(4.0);
    const glm::ivec3 far(World::kFarCell);
    struct Case {
        glm::vec3 pos;
        glm::ivec3 cell;
    } cases[] = {{{1e20f, 1e20f, 1e20f}, far},
                 {{-1e20f, 40, kInf}, {-World::kFarCell, 40, World::kFarCell}},
                 {{kNaN, kInf, 3e9f}, {0, World::kFarCell, World::kFarCell}}};
    for (const Case& c : cases) {
        w->player->transform().SetPosition(c.pos);
        Step(3);
        EXPECT_EQ(w->playerPos, c.cell) << c.pos.x;
        EXPECT_LE(std::abs(w->playerChunkPos.x), World::kFarCell);
    }
    // Back in the world, all is as before.
    w->player->transform().SetPosition({8, 20, 8});
    Step(3);
    EXPECT_EQ(w->playerPos, glm::ivec3(8, 20, 8));
    EXPECT_EQ(w->playerChunkPos, glm::ivec3(0, 1, 0));
}

} // namespace
