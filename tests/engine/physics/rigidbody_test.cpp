/*
 * Drops crates in a simulated world and checks where they are after a set stretch of time. Crate
 * puts a collider on an object first and then a Rigidbody beside it; RunFor advances the
 * simulation, and the transform is read back as the result. Expected heights come from free fall
 * or resting contact: a unit crate on a surface at y = 0 has its centre at 0.5.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class RigidbodyTest : public PhysicsFixture {
  protected:
    Rigidbody* Crate(glm::vec3 at, float size = 1.0f) {
        BoxCollider* box = Box("crate", at, {size, size, size});
        return box->sceneObject().AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, FallsAndComesToRestOnAMeshFloor) {
    MeshObject("chunk", FloorMesh({-8, 0, -8}, 16));
    Rigidbody* rb = Crate({0.5f, 6, 0.5f});
    rb->SetFreezeRotation(true);
    RunFor(0.5);
    const float midway = rb->transform().position().y;
    // The run is 0.5 s but the bound asks for only 0.4 s of fall: 0.5 * 9.81 * 0.16 = 0.785, so y
    // must be under 5.215. The slack covers time not yet turned into steps.
    EXPECT_LT(midway, 6.0f - 0.5f * 9.81f * 0.4f * 0.4f);
    RunFor(3.0);
    const glm::vec3 p = rb->transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_NEAR(p.x, 0.5f, 0.01f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    // The crate's collider goes where the body goes.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 0.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, rb->shapeCollider());
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.point.y, p.y + 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, RestsOnABoxAndFallsWhenItGoes) {
    BoxCollider* shelf = Box("shelf", {0, -0.5f, 0}, {4, 1, 4});
    Rigidbody* rb = Crate({0, 2, 0});
    RunFor(4.0);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
    shelf->sceneObject().SetActive(false); // the resting body must not sleep through this
    RunFor(1.0);
    EXPECT_LT(rb->transform().position().y, -2.0f);
}

TEST_F(RigidbodyTest, SettingsAndVelocityApply) {
    Rigidbody* floating = Crate({0, 5, 0});
    floating->SetUseGravity(false);
    floating->SetVelocity({1, 0, 0});
    Rigidbody* held = Crate({5, 5, 0});
    held->SetKinematic(true);
    RunFor(1.0);
    EXPECT_NEAR(floating->transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(floating->transform().position().x, 1.0f, 0.03f);
    EXPECT_NEAR(held->transform().position().y, 5.0f, 1e-6f);
    held->SetKinematic(false);
    RunFor(0.5);
    EXPECT_LT(held->transform().position().y, 4.0f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    Rigidbody* rb = Crate({0, 0.5f, 0});
    RunFor(0.5);
    // Still above the floor, which reaches x = 20, and 2.5 over the resting height, a fall of
    // about 0.7 s.
    rb->transform().SetPosition({10, 3, 0});
    RunFor(2.0);
    EXPECT_NEAR(rb->transform().position().x, 10.0f, 0.01f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, BodyWithoutABoxOrCapsuleSaysSoOnceAndStays) {
    LogCapture log;
    SceneObject* o = scene->CreateObject("ghost");
    o->transform().SetPosition({0, 5, 0});
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    RunFor(0.5);
    // Exact equality, since a body without a shape must not have its position touched at all.
    EXPECT_EQ(rb->transform().position().y, 5.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // A collider added later gives it its shape.
    o->AddComponent<BoxCollider>();
    RunFor(0.5);
    EXPECT_LT(rb->transform().position().y, 4.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(RigidbodyTest, ControllerStandsOnABodyAndBodiesLandOnControllers) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    CharacterController* cc = Controller("player", {0, 0, 0}, 0.0f);
    Rigidbody* rb = Crate({0, 6, 0}, 0.5f);
    // A crate that tipped off the round cap would end on the floor with its centre at 0.25;
    // upright on top it sits near 2.09 + 0.25 = 2.34.
    rb->SetFreezeRotation(true);
    RunFor(2.0);
    // On the capsule's top (2.09), not through it.
    EXPECT_GT(rb->transform().position().y, 2.2f);
    (void)cc;
}

} // namespace
