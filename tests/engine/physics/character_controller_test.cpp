/*
 * Moves a CharacterController by hand and checks where its capsule stops, which collision flags
 * come back and which hits are reported. Each test starts with a box floor whose top is at y = 0,
 * then adds its own obstacles and places a controller slightly above the ground. Most settle it
 * first, since a controller counts as grounded only after a move that touched something below.
 * Expected positions are built from the radius and the skin width, the gap the controller keeps
 * from surfaces. Ledges and ramps run as parameterized cases over the same floor.
 */
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Added to the controller's own object to collect its hits. The list only grows, so a test clears
// it before the move it wants to look at.
class HitRecorder : public Component {
  public:
    void OnControllerHit(const ControllerHit& hit) override { hits.push_back(hit); }
    std::vector<ControllerHit> hits;
};

// A quad at x = `x` facing -x, from y0 to y1 and z0 to z1.
void AddQuadFacingMinusX(std::vector<glm::vec3>& v, std::vector<uint32_t>& t, float x, float y0,
                         float y1, float z0, float z1) {
    // Taken before the insert, so the indices stay right when the vectors already hold other
    // quads.
    const auto b = static_cast<uint32_t>(v.size());
    v.insert(v.end(), {{x, y0, z0}, {x, y0, z1}, {x, y1, z0}, {x, y1, z1}});
    // Triangle 0, 1, 2 runs along +z and then up +y, and the cross product of those edges points
    // to -x, the same winding rule as AddQuadUp. The reverse order would turn the face away from a
    // walker coming from lower x.
    for (uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) t.push_back(b + i);
}

class CharacterControllerTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        floor = Box("floor", {0, -0.5f, 0}, {60, 1, 60}); // top at y = 0
    }

    // Lets the controller come down onto whatever is under it.
    static void Settle(CharacterController* cc) {
        // Goes down 0.5 at most, so the controller must start no higher than that. From a gap of
        // 0.5 the fifth step is cut short at the skin width of 0.08, and that contact is what
        // makes it grounded.
        for (int i = 0; i < 5; ++i) cc->Move({0, -0.1f, 0});
    }

    BoxCollider* floor = nullptr;
};

TEST_F(CharacterControllerTest, StandsGroundedOnTheFloorAtSkinWidth) {
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f, 0.5f);
    EXPECT_FALSE(cc->isGrounded());
    Settle(cc);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(Bottom(cc), cc->skinWidth, 0.005f);

    // Gravity's nudge of a frame at rest keeps it grounded without sinking or creeping.
    const glm::vec3 rest = cc->transform().position();
    // Fifty nudges add up to 0.15, so even a slight sinking per move would show against the 1e-4
    // tolerance.
    for (int i = 0; i < 50; ++i) {
        cc->Move({0, -0.003f, 0});
        ASSERT_TRUE(cc->isGrounded()) << "move " << i;
    }
    EXPECT_NEAR(glm::distance(cc->transform().position(), rest), 0.0f, 1e-4f);
    // No downward part: nothing below is touched, so the move does not count as grounded.
    cc->Move({0, 0, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, StandsOnAMeshFloorToo) {
    floor->SetEnabled(false);
    MeshObject("chunk", FloorMesh({-8, 0, -8}, 16));
    // Comes down inside a quad, away from its edges. Thirty steps of 0.2 cover 6, enough for the
    // gap of 2.
    CharacterController* cc = Controller("player", {0.3f, 0, 0.6f}, 0.0f, 2.0f);
    for (int i = 0; i < 30; ++i) cc->Move({0, -0.2f, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Bottom(cc), cc->skinWidth, 0.005f);
}

TEST_F(CharacterControllerTest, FallsFreelyWithNothingBelow) {
    CharacterController* cc = Controller("player", {0, 0, 0}, 20.0f);
    // Velocity is the distance moved over this time: -1 in 0.5 s gives -2. The default gap of 0.09
    // starts the bottom at 20.09, hence 19.09 after the fall.
    Time::deltaTime = 0.5f;
    EXPECT_EQ(cc->Move({0, -1, 0}), CollisionFlags::None);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(Bottom(cc), 19.09f, 1e-4f);
    EXPECT_NEAR(glm::distance(cc->velocity(), glm::vec3(0, -2, 0)), 0.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksInto) {
    BoxCollider* wall = Box("wall", {3.5f, 2, 0}, {1, 4, 40}); // face at x = 3
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f);
    Settle(cc);
    CollisionFlags flags = CollisionFlags::None;
    // Asks for 5 along both x and z: the wall holds x at 2.42 (3 - 0.5 - 0.08) while z runs its
    // full length. The small downward part is what keeps Below set.
    for (int i = 0; i < 5; ++i) flags = cc->Move({1, -0.1f, 1});
    const glm::vec3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 3.0f - cc->radius() - cc->skinWidth, 0.01f);
    // Sliding keeps the part of the motion along the wall.
    EXPECT_NEAR(p.z, 5.0f, 0.02f);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(cc->isGrounded());
    (void)wall;
}

TEST_F(CharacterControllerTest, StopsInACorner) {
    Box("wallX", {3.5f, 2, 0}, {1, 4, 40});
    Box("wallZ", {0, 2, 3.5f}, {40, 4, 1});
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f);
    Settle(cc);
    // Asks for 7 in x and 3 in z, both more than the 2.42 open before each wall. It meets wallX on
    // the fourth move and slides along it into wallZ on the ninth.
    for (int i = 0; i < 10; ++i) cc->Move({0.7f, -0.1f, 0.3f});
    const glm::vec3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 2.42f, 0.01f);
    EXPECT_NEAR(p.z, 2.42f, 0.01f);
}

// One ledge, built as a box or as a mesh, and whether the controller should end on top. The name
// becomes the test's suffix, so gtest needs it unique and free of spaces and punctuation.
struct LedgeCase {
    const char* name;
    bool mesh;
    float height;
    bool climbs;
};

class LedgeTest : public CharacterControllerTest, public testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeTest, StepsUpLedgesNoHigherThanTheStepOffset) {
    const LedgeCase& c = GetParam();
    if (c.mesh) {
        // Chunk-like geometry: floor quads, the ledge's face, its top.
        floor->SetEnabled(false);
        std::vector<glm::vec3> v;
        std::vector<uint32_t> t;
        // Quads below x = 3 lie at height 0 and the rest at the ledge's height. Nothing here joins
        // the two levels, so the upright quad added next has to close the gap.
        for (int x = -6; x < 12; ++x)
            for (int z = -4; z < 4; ++z)
                AddQuadUp(v, t, {float(x), x < 3 ? 0.0f : c.height, float(z)}, 1.0f);
        AddQuadFacingMinusX(v, t, 3.0f, 0.0f, c.height, -4.0f, 4.0f);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(v);
        mesh->SetTriangles(t);
        MeshObject("chunk", mesh);
    } else {
        // Centred at half its height, so it stands on the floor. It spans x 3 to 13, which puts
        // its face at x = 3 as in the mesh.
        Box("ledge", {8, c.height * 0.5f, 0}, {10, c.height, 8});
    }
    CharacterController* cc = Controller("player", {0, 0, 0.3f}, 0.0f);
    Settle(cc);
    // Sixty steps of 0.1 end at x = 6 when nothing stops them, three units onto the ledge.
    for (int i = 0; i < 60; ++i) cc->Move({0.1f, -0.1f, 0});
    const glm::vec3 p = cc->transform().position();
    EXPECT_TRUE(cc->isGrounded());
    if (c.climbs) {
        EXPECT_NEAR(p.x, 6.0f, 0.05f);
        EXPECT_NEAR(Bottom(cc), c.height + cc->skinWidth, 0.01f);
    } else {
        // Against the face (or, for a low ledge, its rim), still on the floor.
        EXPECT_LE(p.x, 3.0f - cc->radius() + 0.01f);
        // Together with the upper bound this allows x from 2.41 to 2.51, with or without the skin
        // gap, since a rounded bottom meets a low rim differently from a flat face.
        EXPECT_GE(p.x, 3.0f - cc->radius() - cc->skinWidth - 0.01f);
        EXPECT_NEAR(Bottom(cc), cc->skinWidth, 0.01f);
    }
    // A head-on contact must not push the controller sideways.
    EXPECT_NEAR(p.z, 0.3f, 1e-4f);
}

// The heights 0.25 and 0.35 lie on either side of the step offset; 1.0 is far above it.
INSTANTIATE_TEST_SUITE_P(Ledges, LedgeTest,
                         testing::Values(LedgeCase{"BoxQuarter", false, 0.25f, true},
                                         LedgeCase{"BoxBlock", false, 1.0f, false},
                                         LedgeCase{"MeshQuarter", true, 0.25f, true},
                                         LedgeCase{"MeshBlock", true, 1.0f, false},
                                         LedgeCase{"MeshAboveStep", true, 0.35f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RampCase {
    float degrees;
    bool climbs;
};

class RampTest : public CharacterControllerTest, public testing::WithParamInterface<RampCase> {};

TEST_P(RampTest, ClimbsSlopesUpToTheSlopeLimitOnly) {
    const float angle = glm::radians(GetParam().degrees);
    // The ramp runs 4 units, from x = 2 to x = 6, so it rises about 2.31 at 30 degrees and 14.9 at
    // 75.
    const float rise = std::tan(angle) * 4.0f;
    std::vector<glm::vec3> v = {{2, 0, -4}, {2, 0, 4}, {6, rise, 4}, {6, rise, -4}};
    // The same index order as AddQuadUp, so the slope faces up.
    std::vector<uint32_t> t = {0, 1, 3, 3, 1, 2};
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    MeshObject("ramp", mesh);
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f);
    Settle(cc);
    // Forty steps of 0.1 reach x = 4 if the slope lets them, and the downward part keeps the
    // controller on the surface.
    for (int i = 0; i < 40; ++i) cc->Move({0.1f, -0.2f, 0});
    const float x = cc->transform().position().x;
    if (GetParam().climbs) {
        EXPECT_GT(x, 3.9f);
        // At x = 4 the surface stands at tan(angle) * 2, so 1.5 shows a real climb and still
        // leaves some slack.
        EXPECT_GT(Bottom(cc), std::tan(angle) * 1.5f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_LT(x, 2.0f);
        EXPECT_LT(Bottom(cc), 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ramps, RampTest,
                         testing::Values(RampCase{30.0f, true}, RampCase{40.0f, true},
                                         RampCase{60.0f, false}, RampCase{75.0f, false}));

TEST_F(CharacterControllerTest, CeilingStopsARiseWithTheAboveFlag) {
    Box("ceiling", {0, 3.5f, 0}, {6, 1, 6}); // underside at y = 3
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f);
    // The head starts at 2.09 and would reach 4.09, but stops at 2.92. With no downward part the
    // floor is not touched, so Above is the only flag.
    const CollisionFlags flags = cc->Move({0, 2, 0});
    EXPECT_EQ(flags, CollisionFlags::Above);
    EXPECT_NEAR(Bottom(cc) + cc->height(), 3.0f - cc->skinWidth, 0.005f);
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, ReportsEachTouchedColliderOncePerMove) {
    BoxCollider* wall = Box("wall", {3.5f, 2, 0}, {1, 4, 40});
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f);
    auto* recorder = cc->sceneObject().AddComponent<HitRecorder>();
    Settle(cc);
    ASSERT_FALSE(recorder->hits.empty());
    EXPECT_EQ(recorder->hits.back().collider, floor);
    EXPECT_NEAR(recorder->hits.back().normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(recorder->hits.back().moveDirection.y, -1.0f, 1e-6f);

    for (int i = 0; i < 4; ++i) cc->Move({1, -0.1f, 0});
    recorder->hits.clear();
    // The full step's unit direction has an x of about 0.98, whereas a slide along the wall would
    // have almost none, so the check on moveDirection tells the two apart.
    cc->Move({1, -0.1f, 0.2f}); // pressed against the wall: several sweeps touch it
    ASSERT_EQ(recorder->hits.size(), 2u);
    const ControllerHit* wallHit = nullptr;
    for (const ControllerHit& h : recorder->hits) {
        EXPECT_EQ(h.controller, cc);
        // Points into the recorder's list, so no further move may run while it is in use.
        if (h.collider == wall) wallHit = &h;
    }
    ASSERT_NE(wallHit, nullptr);
    EXPECT_EQ(wallHit->sceneObject(), &wall->sceneObject());
    EXPECT_NEAR(wallHit->point.x, 3.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(wallHit->normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_GT(wallHit->moveDirection.x, 0.9f);
}

TEST_F(CharacterControllerTest, DisabledControllerNeitherMovesNorIsInTheWay) {
    CharacterController* still = Controller("still", {2, 0, 0}, 0.0f);
    CharacterController* walker = Controller("walker", {0, 0, 0}, 0.0f);
    still->SetEnabled(false);
    LogCapture log;
    const glm::vec3 before = still->transform().position();
    EXPECT_EQ(still->Move({1, 0, 0}), CollisionFlags::None);
    // A second refused move must not log again: both share one warning.
    still->Move({1, 0, 0});
    EXPECT_EQ(still->transform().position(), before);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({2, 1, -5}, {0, 0, 1}, hit, 10.0f));
    walker->Move({4, 0, 0});
    EXPECT_NEAR(walker->transform().position().x, 4.0f, 1e-5f);

    // Enabled again, it blocks the walker's way back.
    still->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({2, 1, -5}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider, still);
    walker->Move({-4, 0, 0});
    // Two radii of 0.5 and the skin width keep the centres about 3.08 - 2 = 1.08 apart.
    EXPECT_NEAR(walker->transform().position().x, 2.0f + 1.0f + walker->skinWidth, 0.01f);
}

TEST_F(CharacterControllerTest, IsPushedOutOfABlockPlacedIntoIt) {
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f);
    Settle(cc);
    Box("block", {0.8f, 0.5f, 0}, {1, 1, 1}); // its face at x = 0.3 cuts 0.2 into the capsule
    // These moves head into the block, so ending at x = -0.2 or less can only come from being
    // pushed out.
    for (int i = 0; i < 3; ++i) cc->Move({0.01f, -0.05f, 0});
    EXPECT_LE(cc->transform().position().x, 0.3f - cc->radius() + 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, ShapeSettingsTakeEffectOnTheNextMove) {
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f);
    Settle(cc);
    cc->SetHeight(1.0f);
    cc->SetRadius(0.25f);
    // The bottom stays 1 below the object: first half of 2, now 0.5 of offset plus half of 1.
    cc->SetCenter({0, -0.5f, 0});
    Settle(cc);
    EXPECT_NEAR(Bottom(cc), cc->skinWidth, 0.005f);
    LogCapture log;
    cc->SetRadius(-1.0f);
    // Both bad values are refused with one warning each, and the radius set before stays.
    cc->SetHeight(NAN);
    EXPECT_EQ(cc->radius(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(cc->Move({NAN, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

} // namespace
