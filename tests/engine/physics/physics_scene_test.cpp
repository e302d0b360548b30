/*
 * Runs physics inside the scene's frame loop rather than by single calls. One test lets a
 * component drop its controller onto a mesh floor; the other ends an overlap by unloading the
 * scene around a kept object, then runs more frames.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Falls under gravity, as the game's walkers do, a frame at a time.
class Faller : public Behaviour {
  public:
    // Update uses this pointer unchecked, so the object needs its CharacterController before Start
    // runs.
    void Start() override { controller_ = sceneObject().GetComponent<CharacterController>(); }
    void Update() override {
        speed_ -= 20.0f * Time::deltaTime;
        controller_->Move(glm::vec3(0.0f, speed_ * Time::deltaTime, 0.0f));
        if (controller_->isGrounded()) {
            // Keeps a slight downward speed for the next contact and stops gravity from piling up
            // while at rest.
            speed_ = -1.0f;
            ++groundedFrames;
        } else {
            groundedFrames = 0;
        }
    }
    int groundedFrames = 0;

  private:
    CharacterController* controller_ = nullptr;
    float speed_ = 0.0f;
};

class PhysicsSceneTest : public PhysicsFixture {};

TEST_F(PhysicsSceneTest, ControllerDroppedOntoAMeshFloorComesToRestGrounded) {
    MeshObject("chunk", FloorMesh({0, 0, 0}, 16), {-8, 4, -8});
    SceneObject* player = scene->CreateObject("player");
    player->transform().SetPosition({0.4f, 4.0f + 10.0f + 1.0f, -0.7f});
    auto* cc = player->AddComponent<CharacterController>();
    auto* faller = player->AddComponent<Faller>();
    // The bottom falls from 14 to 4, which takes about one second at 20 per second squared,
    // leaving about two to rest in.
    RunFor(3.0);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_GT(faller->groundedFrames, 60);
    const float gap = Bottom(cc) - 4.0f;
    EXPECT_GE(gap, 0.0f);
    EXPECT_LE(gap, 0.1f);
    EXPECT_NEAR(player->transform().position().x, 0.4f, 1e-4f);
}

TEST_F(PhysicsSceneTest, SceneLoadDropsEndedOverlapsWithoutReports) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->SetTrigger(true);
    SceneObject* player = scene->CreateObject("player");
    player->AddComponent<CharacterController>();
    scene->KeepAcrossSceneLoads(player);
    RunFor(0.1);
    scene->UnloadForSceneLoad();
    // Only the kept player's controller remains; the zone went with the old scene.
    EXPECT_EQ(world().colliderCount(), 1u);
    RunFor(0.1); // no report of the zone from the old scene, and no crash
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.sceneObject(), player);
}

} // namespace
