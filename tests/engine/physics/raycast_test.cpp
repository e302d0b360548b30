/*
 * Checks ray queries against boxes, capsules and meshes: the reported point, normal and distance,
 * and which collider is chosen. Tests place shapes at known coordinates, so expected values follow
 * from their centres and half sizes. Others change layers, triggers, transforms or the colliders'
 * lifetime between queries, and expect the next query to show the change without any step in
 * between. Refused input is checked by counting warnings.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, BoxFacesGiveHitPointNormalAndCollider) {
    // The half sizes 1, 2 and 3 all differ, so a mixed-up axis would give a wrong point.
    BoxCollider* box = Box("crate", {0, 0, 0}, {2, 4, 6});
    struct Case {
        glm::vec3 origin, dir, point, normal;
    };
    const Case cases[] = {
        {{10, 0.5f, 0.5f}, {-1, 0, 0}, {1, 0.5f, 0.5f}, {1, 0, 0}},
        {{-10, 0.5f, 0.5f}, {1, 0, 0}, {-1, 0.5f, 0.5f}, {-1, 0, 0}},
        {{0.5f, 10, 0.5f}, {0, -1, 0}, {0.5f, 2, 0.5f}, {0, 1, 0}},
        {{0.5f, -10, 0.5f}, {0, 1, 0}, {0.5f, -2, 0.5f}, {0, -1, 0}},
        {{0.5f, 0.5f, 10}, {0, 0, -1}, {0.5f, 0.5f, 3}, {0, 0, 1}},
        {{0.5f, 0.5f, -10}, {0, 0, 1}, {0.5f, 0.5f, -3}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.origin.x << "," << c.origin.y << "," << c.origin.z);
        RaycastHit hit;
        // Distance is still in world units and not in multiples of the direction: the first case
        // must give 10 - 1 = 9, not 3.
        ASSERT_TRUE(Physics::Raycast(c.origin, c.dir * 3.0f, hit)); // direction need not be unit
        EXPECT_EQ(hit.collider, box);
        EXPECT_EQ(hit.sceneObject(), &box->sceneObject());
        EXPECT_EQ(hit.transform(), &box->transform());
        EXPECT_NEAR(glm::distance(hit.point, c.point), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-5f);
        EXPECT_NEAR(hit.distance, glm::distance(c.origin, c.point), 1e-5f);
    }
}

TEST_F(RaycastTest, TurnedBoxIsHitOnItsTurnedFace) {
    BoxCollider* box = Box("turned", {5, 0, 0}, {2, 2, 2});
    box->transform().SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    // The corner of a cube turned 45 degrees about y points at the ray.
    EXPECT_NEAR(hit.point.x, 5.0f - std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(hit.normal.y, 0.0f, 1e-5f);
    // Either face at that corner is a valid hit, and both normals have an x of about -0.707.
    EXPECT_LT(hit.normal.x, -0.7f);
}

TEST_F(RaycastTest, MeshIsHitFromTheFrontWithTheTriangleAndItsNormal) {
    MeshCollider* floor = MeshObject("floor", FloorMesh({0, 0, 0}, 4), {10, 2, -3});
    RaycastHit hit;
    // In the mesh's own space this is x 1.25, z 1.5, which is in quad (1, 1). FloorMesh counts z
    // fastest, so that quad has index 1 * 4 + 1 = 5.
    ASSERT_TRUE(Physics::Raycast({11.25f, 7, -1.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(glm::distance(hit.point, glm::vec3(11.25f, 2, -1.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);
    // Quad (1, 1) of the 4 x 4 floor is its sixth; its triangles are 10 and 11.
    EXPECT_TRUE(hit.triangleIndex == 10 || hit.triangleIndex == 11) << hit.triangleIndex;

    // From below, the back face lets the ray through unless back faces are asked for.
    EXPECT_FALSE(Physics::Raycast({11.25f, -3, -1.5f}, {0, 1, 0}, hit));
    Physics::queriesHitBackfaces = true;
    ASSERT_TRUE(Physics::Raycast({11.25f, -3, -1.5f}, {0, 1, 0}, hit));
    // The normal is turned to face the ray, opposite to the front's.
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, -1, 0)), 0.0f, 1e-6f);
}

TEST_F(RaycastTest, NearestOfSeveralCollidersWins) {
    // Made before the near one, so creation order alone cannot give the right answer.
    Box("far", {0, 0, 20}, {1, 1, 1});
    BoxCollider* nearBox = Box("near", {0, 0, 8}, {1, 1, 1});
    MeshObject("wall", nullptr); // no mesh yet: collides with nothing
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, nearBox);
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, nearBox);
    // Results come nearest first; each distance is the centre's z less half a unit.
    EXPECT_FLOAT_EQ(all[0].distance, 7.5f);
    EXPECT_FLOAT_EQ(all[1].distance, 19.5f);
}

TEST_F(RaycastTest, LayerMasksChooseWhatIsHit) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Terrain"));
    BoxCollider* ignored = Box("ignored", {0, 0, 2}, {1, 1, 1});
    // The three boxes stand in a row on layers 2, 8 and 0, so the first one hit shows which layers
    // the mask let through.
    ignored->sceneObject().layer = LayerMask::kIgnoreRaycast;
    BoxCollider* terrain = Box("terrain", {0, 0, 4}, {1, 1, 1});
    terrain->sceneObject().layer = 8;
    BoxCollider* plain = Box("plain", {0, 0, 6}, {1, 1, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, terrain) << "the default mask leaves out Ignore Raycast";
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, ignored);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                                 LayerMask::GetMask({"Default"})));
    EXPECT_EQ(hit.collider, plain);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, 0u));

    // The layer is read at the query, not when the collider was made.
    terrain->sceneObject().layer = 0;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                                  LayerMask::GetMask({"Terrain"})));
}

TEST_F(RaycastTest, LayerOutsideTheRangeCountsAsDefaultAndIsLoggedOnce) {
    LogCapture log;
    BoxCollider* box = Box("odd", {0, 0, 2}, {1, 1, 1});
    box->sceneObject().layer = 40;
    RaycastHit hit;
    // Mask 1 holds only bit 0, the default layer, so a hit shows that 40 was treated as layer 0.
    // The second, equal query must not warn again.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, 1u));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, 1u));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedFor) {
    BoxCollider* trigger = Box("zone", {0, 0, 3}, {1, 1, 1});
    trigger->SetTrigger(true);
    BoxCollider* wall = Box("wall", {0, 0, 6}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                                 Physics::kDefaultRaycastLayers, TriggerHits::Collide));
    EXPECT_EQ(hit.collider, trigger);
    // The global setting applies when the call names no choice of its own; an explicit Ignore
    // below still wins over it.
    Physics::queriesHitTriggers = true;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, trigger);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                                 Physics::kDefaultRaycastLayers, TriggerHits::Ignore));
    EXPECT_EQ(hit.collider, wall);
}

TEST_F(RaycastTest, MaximumDistanceCountsAtItsEdge) {
    Box("box", {0, -0.5f, 0}, {1, 1, 1});         // top face at y = 0
    MeshObject("floor", FloorMesh({5, 0, 0}, 1)); // at y = 0, x 5..6
    // Both rays start 5 above their surface, one over the box and one over the mesh. The second
    // meets the quad exactly on the diagonal its two triangles share.
    for (glm::vec3 origin : {glm::vec3(0.25f, 5, 0.25f), glm::vec3(5.5f, 5, 0.5f)}) {
        SCOPED_TRACE(origin.x);
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(origin, {0, -1, 0}, hit, 5.0f));
        EXPECT_FLOAT_EQ(hit.distance, 5.0f);
        EXPECT_FALSE(Physics::Raycast(origin, {0, -1, 0}, hit, 4.99f));
        // A length of zero finds nothing.
        EXPECT_FALSE(Physics::Raycast(origin, {0, -1, 0}, hit, 0.0f));
    }
}

TEST_F(RaycastTest, EmptyMeshCollidesWithNothingUntilItGetsTriangles) {
    auto mesh = std::make_shared<Mesh>();
    MeshCollider* mc = MeshObject("chunk", mesh);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_FALSE(mc->inWorld());
    // The collider still counts as registered although it has no shape in the world.
    EXPECT_EQ(world().colliderCount(), 1u);

    // Filling the same mesh bumps its version, which the collider notices by itself.
    auto filled = FloorMesh({0, 0, 0}, 2);
    mesh->SetVertices(filled->vertices);
    mesh->SetTriangles(filled->triangles);
    ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mc);
    EXPECT_EQ(mc->triangleCount(), 8u);

    // Emptying the mesh takes the collider out again, also without a call on the collider itself.
    mesh->Clear();
    EXPECT_FALSE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_FALSE(mc->inWorld());
}

TEST_F(RaycastTest, RayStartingInsideASolidDoesNotReportIt) {
    Box("around", {0, 0, 0}, {4, 4, 4});
    BoxCollider* beyond = Box("beyond", {0, 0, 10}, {1, 1, 1});
    SceneObject* o = scene->CreateObject("pill");
    o->transform().SetPosition({0, 0, 5});
    auto* capsule = o->AddComponent<CapsuleCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, capsule);
    // The capsule's near side is at 5 - 0.5. The box around the origin is not reported, not even
    // where the ray leaves it at z = 2.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    // From inside the capsule (near its upper cap) straight on through.
    ASSERT_TRUE(Physics::Raycast({0, 0.8f, 5}, {0, -0.2f, 1}, hit));
    EXPECT_EQ(hit.collider, beyond);
}

TEST_F(RaycastTest, CapsuleSidesAndCaps) {
    SceneObject* o = scene->CreateObject("pill");
    o->transform().SetPosition({0, 10, 0});
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    // The offset puts the middle at y = 10.5, so a height of 3 spans 9 to 12 with the caps
    // included.
    capsule->SetCenter({0, 0.5f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 11, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 12.0f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 9.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
}

TEST_F(RaycastTest, CollidersLeaveTheWorldAtOnce) {
    BoxCollider* box = Box("target", {0, 0, 5}, {1, 1, 1});
    Box("backstop", {0, 0, 9}, {1, 1, 1});
    auto target = [&] {
        RaycastHit hit;
        // Compares the collider because the backstop is hit once the target is gone, so a plain
        // hit would prove nothing.
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit) && hit.collider == box;
    };
    ASSERT_TRUE(target());
    box->SetEnabled(false);
    EXPECT_FALSE(target());
    box->SetEnabled(true);
    EXPECT_TRUE(target());
    box->sceneObject().SetActive(false);
    EXPECT_FALSE(target());
    box->sceneObject().SetActive(true);
    EXPECT_TRUE(target());

    // Destroying waits for the end of the frame, but queries stop seeing it straight away.
    Destroy(box);
    EXPECT_FALSE(target());
    Step();
    EXPECT_FALSE(target());
    // The backstop is the one left.
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(RaycastTest, DestroyedObjectIsNoLongerHit) {
    BoxCollider* box = Box("target", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Destroys the whole object rather than one component; its collider must vanish from queries
    // just as early, before the step.
    Destroy(&box->sceneObject());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(world().colliderCount(), 0u);
}

TEST_F(RaycastTest, QueriesSeeTransformsAsTheyStand) {
    SceneObject* chunk = scene->CreateObject("chunk");
    SceneObject* child = scene->CreateObject("collisions", &chunk->transform());
    auto* box = child->AddComponent<BoxCollider>();
    // With the default size of 1 this box fills x 0 to 1, y 0 to 1 and z -1 to 0.
    box->SetCenter({0.5f, 0.5f, -0.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, -0.5f}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 1.0f);

    chunk->transform().SetPosition({16, 32, 0}); // the parent moves; the child's box follows
    ASSERT_TRUE(Physics::Raycast({16.5f, 50, -0.5f}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 33.0f);
    EXPECT_FALSE(Physics::Raycast({0.5f, 10, -0.5f}, {0, -1, 0}, hit));

    // The centre offset doubles too, so the middle is at y = 33 and the top at 34, above x = 17, z
    // = -1.
    chunk->transform().localScale = {2, 2, 2};
    ASSERT_TRUE(Physics::Raycast({17, 50, -1}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 34.0f);
    // Half of 3, doubled by the parent's scale, reaches 3 above the middle at 33.
    box->SetSize({1, 3, 1});
    ASSERT_TRUE(Physics::Raycast({17, 50, -1}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 36.0f);
}

TEST_F(RaycastTest, EndlessRayReachesFarColliders) {
    Box("far", {0, -3000, 0}, {10, 10, 10});
    RaycastHit hit;
    // With no maximum given the ray has no end: the top face is at -3000 + 5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 2995.0f, 0.01f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
}

TEST_F(RaycastTest, BadRaysAreRefusedWithAWarning) {
    // Stands in the path of the ray with the NaN length, so that refusal cannot be mistaken for a
    // miss.
    Box("box", {0, 0, 5}, {1, 1, 1});
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, NAN));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
    // One warning per refused query, RaycastAll included.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

} // namespace
