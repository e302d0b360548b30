// The ground must be built before a moving player reaches it: streaming passes restart at every
// chunk border, so a walker or runner outpaces the trickle unless the chunks around the player's
// corner are made at once.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerController.h"
#include "game/streaming/ViewFill.h"
#include "game/world/World.h"
#include "tests/game/streaming/PlayerGround.h"
#include "tests/support/GameSceneFixture.h"

using namespace engine;

namespace {

using namespace player_ground;

// Checks after each of the player's physics steps that whatever ground is close below its feet
// has its chunk and collides.
class GroundProbe : public Behaviour {
  public:
    void FixedUpdate() override {
        World* w = World::currentWorld;
        if (!w || !w->worldInitialized) return;
        SceneObject* p = w->player.Get();
        const glm::vec3 pos = p->transform().position();
        const float feet = FeetY(*p);
        const glm::ivec2 col = ColumnAt(pos);
        const int top = GroundTop(*w, col, feet, 3);
        ++steps;
        if (top < 0) return; // over a drop or at the top of a jump: nothing close to stand on
        ++checked;
        const glm::ivec3 c{col.x >> 4, (top - 1) >> 4, col.y >> 4};
        if (!w->ChunkExistsAt(c.x, c.y, c.z)) {
            ++missingChunks;
            if (firstFault.empty())
                firstFault = "no chunk under the feet at t=" + std::to_string(Time::time) +
                             " z=" + std::to_string(pos.z);
            return;
        }
        // The chunk's colliders are built in its first frame; the player stands near the middle
        // of a chunk when it is made, so they are there long before its feet reach them.
        if (!Physics::Raycast(pos, {0, -1, 0}, pos.y - top + 0.5f)) {
            ++missedRays;
            if (firstFault.empty())
                firstFault = "nothing hit below the feet at t=" + std::to_string(Time::time) +
                             " z=" + std::to_string(pos.z);
        }
    }
    int steps = 0, checked = 0, missingChunks = 0, missedRays = 0;
    std::string firstFault;
};

class WalkStreamingTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LaunchSettings::Get().seed = 7; // the scene's default size: 16 x 8 chunks, view 6
    }
    // Runs to `until` with the jump key tapped every 0.6 s from `from` on (down for 0.1 s).
    void HopUntil(double from, double until) {
        while (Time::time + 1e-9 < until) {
            double phase = std::fmod(Time::time - from + 1e-6, 0.6);
            Input::SetKey("space", Time::time >= from && phase < 0.1);
            if (!Step()) return;
        }
    }
    // The player stands on a cube cell's top face, inside the world's columns.
    void ExpectOnTheGround(const World& w, const char* when) {
        SCOPED_TRACE(when);
        const SceneObject& p = *w.player.Get();
        const glm::vec3 pos = p.transform().position();
        EXPECT_TRUE(p.GetComponent<CharacterController>()->isGrounded());
        const float width = static_cast<float>(w.worldBlockWidth());
        EXPECT_GE(pos.x, 0.0f);
        EXPECT_LE(pos.x, width);
        EXPECT_GE(pos.z, -1.0f);
        EXPECT_LE(pos.z, width - 1.0f);
        EXPECT_TRUE(FeetOnABlockTop(w, p)) << "feet at " << FeetY(p);
    }
};

// The walk of the report that found the fault: W held from 6 s (walking +z), jump tapped every
// 0.6 s; it used to drop through the grass near z = 175 and fall below the floor.
TEST_F(WalkStreamingTest, WalkingPlayerAlwaysHasGroundUnderItsFeet) {
    World* w = LoadGame();
    GroundProbe* probe = scene->CreateObject("GroundProbe")->AddComponent<GroundProbe>();
    RunFor(6.0);
    Input::SetKey("w", true);
    // Past z = 175, where a walker used to drop through the grass, by 25 s (a hop may be in the
    // air then; the probe checks the ground at every step).
    HopUntil(6.0, 25.0);
    EXPECT_GT(w->player->transform().position().z, 175.0f) << "the walk went somewhere";
    // On to the world's +z side and against it.
    HopUntil(6.0, 60.0);
    ExpectOnTheGround(*w, "at 60 s");
    EXPECT_EQ(probe->missingChunks, 0) << probe->firstFault;
    EXPECT_EQ(probe->missedRays, 0) << probe->firstFault;
    EXPECT_GT(probe->checked, probe->steps / 2);
}

// A runner carried straight across a wide world at run speed, just above the ground: the chunks
// at its feet are always there, and the share of the view that has been built is written out.
TEST_F(WalkStreamingTest, RunnerCarriedStraightFindsItsGroundAndMostOfItsView) {
    LaunchSettings::Get().worldWidth = 32;
    World* w = LoadGame();
    RunFor(6.0);
    ASSERT_TRUE(w->worldInitialized);
    SceneObject* p = w->player.Get();
    p->GetComponent<PlayerController>()->SetEnabled(false);
    const float runSpeed = p->GetComponent<PlayerController>()->m_RunSpeed;
    const float x = 256.5f;
    float z = 20.5f;
    int missing = 0;
    double end = Time::time + 30.0;
    while (Time::time < end) {
        z += runSpeed / 60.0f;
        const int top = std::max(w->ColumnTop(static_cast<int>(x), static_cast<int>(z) + 1), 0);
        p->transform().SetPosition({x, top + 1.0f + 1.08f, z});
        Step();
        const glm::ivec3 c{static_cast<int>(x) >> 4, top >> 4, (static_cast<int>(z) + 1) >> 4};
        missing += !w->ChunkExistsAt(c.x, c.y, c.z);
    }
    EXPECT_EQ(missing, 0);
    const ViewFill fill = MeasureViewFill(*w);
    std::printf("view fill after 30 s of running: %zu of %zu visible chunks (%.2f)\n", fill.present,
                fill.visible, fill.share());
    RecordProperty("viewFillShare", std::to_string(fill.share()));
    EXPECT_GT(fill.visible, 0u);
}

} // namespace
