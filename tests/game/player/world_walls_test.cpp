// The world's sides hold the player in, walking or flying, and stay out of the way of the rays
// that aim at blocks.
#include <string>

#include "engine/physics/Physics.h"
#include "game/player/PlayerController.h"
#include "tests/support/GameSceneFixture.h"

using namespace engine;

namespace {

class WorldWallsTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LaunchSettings::Get().worldWidth = 4;
        LaunchSettings::Get().worldHeight = 4;
        LaunchSettings::Get().seed = 7;
    }
    // The game scene, run until the player stands in the built world.
    World* Playing() {
        World* w = LoadGame();
        RunFor(6.5);
        EXPECT_TRUE(w->worldInitialized);
        return w;
    }
    // A new scene for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
    // Inside the columns of the world's cells (a cell (x, y, z) fills z - 1 .. z).
    static bool InsideColumns(const World& w, glm::vec3 p) {
        const float width = static_cast<float>(w.worldBlockWidth());
        return p.x >= 0.0f && p.x <= width && p.z >= -1.0f && p.z <= width - 1.0f;
    }
};

TEST_F(WorldWallsTest, FlightTowardEachSideEndsInsideTheWorld) {
    for (const char* key : {"w", "s", "a", "d"}) {
        SCOPED_TRACE(key);
        World* w = Playing();
        SceneObject* p = w->player.Get();
        auto* pc = p->GetComponent<PlayerController>();
        Input::SetKey("t", true);
        Step(2);
        Input::SetKey("t", false);
        ASSERT_TRUE(pc->flying());
        // Up above the hills, then 24 s toward the side.
        Input::SetKey("space", true);
        RunFor(2.0);
        Input::SetKey("space", false);
        const float height = p->transform().position().y;
        Input::SetKey(key, true);
        RunFor(24.0);
        Input::SetKey(key, false);
        const glm::vec3 end = p->transform().position();
        EXPECT_TRUE(InsideColumns(*w, end)) << end.x << ", " << end.z;
        EXPECT_NEAR(end.y, height, 0.01f) << "a side wall stops only the way out";
        EXPECT_TRUE(pc->flying());
        // Flying up beside the wall and out of the world's top does not get past it either.
        Input::SetKey(key, true);
        Input::SetKey("space", true);
        RunFor(12.0);
        Input::Reset();
        EXPECT_GT(p->transform().position().y, static_cast<float>(w->worldBlockHeight()) + 60.0f);
        EXPECT_TRUE(InsideColumns(*w, p->transform().position()));
        Fresh();
    }
}

TEST_F(WorldWallsTest, RaysAtTheOutermostBlocksHitTheirChunks) {
    World* w = Playing();
    RunFor(4.0); // the trickle has made every chunk of the small world
    const int last = w->worldBlockWidth() - 1, mid = w->worldBlockWidth() / 2;
    struct Edge {
        const char* side;
        glm::ivec2 column, inward;
    };
    const Edge edges[] = {{"west", {0, mid}, {1, 0}},
                          {"east", {last, mid}, {-1, 0}},
                          {"south", {mid, 0}, {0, 1}},
                          {"north", {mid, last}, {0, -1}}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.side);
        const int top = w->ColumnTop(e.column.x, e.column.y);
        ASSERT_GE(top, 0);
        // The centre of the cell's top face, and an eye a few cells inward and above it.
        const glm::vec3 face{e.column.x + 0.5f, top + 1.0f, e.column.y - 0.5f};
        const glm::vec3 eye =
            face + glm::vec3(4.0f * e.inward.x, 1.6f, 4.0f * e.inward.y) + glm::vec3(0, 0.3f, 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(eye, face - eye, hit, 10.0f));
        EXPECT_EQ(hit.sceneObject()->tag, "Chunk");
        ASSERT_TRUE(Physics::Raycast(face + glm::vec3(0, 20, 0), {0, -1, 0}, hit));
        EXPECT_EQ(hit.sceneObject()->tag, "Chunk");
        EXPECT_NEAR(hit.point.y, top + 1.0f, 1e-3f);
    }
}

} // namespace
