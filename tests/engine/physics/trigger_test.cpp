#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Writes "<own object>:<Enter|Stay|Exit>:<other object>" for every report it gets.
class TriggerLog : public Component {
  public:
    explicit TriggerLog(std::vector<std::string>* out) : out_(out) {}
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

  private:
    void Note(const char* what, Collider& other) {
        out_->push_back(sceneObject().name + ":" + what + ":" + other.sceneObject().name);
    }
    std::vector<std::string>* out_;
};

class TriggerTest : public PhysicsFixture {
  protected:
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    // One fixed step: frames of 1/60 s give a step every frame but the first.
    void FixedSteps(int n) {
        for (int i = 0; i < n; ++i) {
            const double before = engine::Time::fixedTime;
            while (engine::Time::fixedTime == before) Step();
        }
    }

    BoxCollider* Zone(const std::string& name, glm::vec3 center) {
        BoxCollider* zone = Box(name, center, {2, 2, 2});
        zone->SetTrigger(true);
        zone->sceneObject().AddComponent<TriggerLog>(&events);
        return zone;
    }
    CharacterController* Walker(glm::vec3 at) {
        SceneObject* o = scene->CreateObject("walker");
        o->transform().SetPosition(at);
        o->AddComponent<TriggerLog>(&events);
        return o->AddComponent<CharacterController>();
    }

    std::vector<std::string> events;
};

TEST_F(TriggerTest, ControllerPassingThroughEntersOnceStaysAndExitsOnce) {
    Zone("zone", {0, 0, 0});
    CharacterController* cc = Walker({-5.2f, 0, 0});
    FixedSteps(2);
    EXPECT_TRUE(events.empty());
    // Walk across in steps of 0.5 (the walker is not blocked by the trigger). The two overlap
    // while |x| < 1.5 (box half 1 + capsule radius 0.5): at x = -1.2, -0.7, -0.2, 0.3, 0.8, 1.3.
    for (int i = 0; i < 20; ++i) {
        cc->Move({0.5f, 0, 0});
        FixedSteps(1);
    }
    EXPECT_NEAR(cc->transform().position().x, 4.8f, 1e-4f);
    EXPECT_EQ(Count("zone:Enter:walker"), 1);
    EXPECT_EQ(Count("walker:Enter:zone"), 1);
    EXPECT_EQ(Count("walker:Stay:zone"), 5);
    EXPECT_EQ(Count("zone:Stay:walker"), 5);
    EXPECT_EQ(Count("zone:Exit:walker"), 1);
    EXPECT_EQ(Count("walker:Exit:zone"), 1);
    EXPECT_EQ(events.size(), 14u);
    // The trigger's own object hears first.
    EXPECT_EQ(events.front(), "zone:Enter:walker");
}

TEST_F(TriggerTest, DisabledTriggerReportsExitOnceAndEntersAgainWhenEnabled) {
    BoxCollider* zone = Zone("zone", {0, 0, 0});
    Walker({0.5f, 0, 0});
    FixedSteps(1);
    ASSERT_EQ(Count("walker:Enter:zone"), 1);
    events.clear();
    zone->SetEnabled(false);
    FixedSteps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"zone:Exit:walker", "walker:Exit:zone"}));
    EXPECT_FALSE(zone->inWorld());
    events.clear();
    zone->SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(Count("walker:Enter:zone"), 1);
}

TEST_F(TriggerTest, DestroyedTriggerObjectReportsExitToTheOtherSideOnly) {
    BoxCollider* zone = Zone("zone", {0, 0, 0});
    Walker({0.5f, 0, 0});
    FixedSteps(2);
    events.clear();
    // Removed between steps (as the end of a frame does): the zone's behaviours are gone by the
    // next step, the walker still hears of it, with the zone's collider to look at.
    Destroy(&zone->sceneObject());
    scene->RunEndOfFrame();
    FixedSteps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"walker:Exit:zone"}));
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(TriggerTest, DestroyedControllerReportsExitToTheTrigger) {
    Zone("zone", {0, 0, 0});
    CharacterController* cc = Walker({0.5f, 0, 0});
    FixedSteps(2);
    events.clear();
    Destroy(cc);
    scene->RunEndOfFrame();
    FixedSteps(3);
    // The walker object lives on and hears of the end as well.
    EXPECT_EQ(events, (std::vector<std::string>{"zone:Exit:walker", "walker:Exit:zone"}));
}

// A pickup: the toucher switches the pickup's collider off and hides it in the report itself.
class Collector : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        ++collected;
        other.SetEnabled(false);
        other.sceneObject().SetActive(false);
    }
    void OnTriggerExit(Collider&) override { ++exits; }
    int collected = 0, exits = 0;
};

TEST_F(TriggerTest, PickupSwitchedOffInsideItsReportIsCollectedOnce) {
    Zone("coin", {0, 0, 0});
    CharacterController* cc = Walker({0.5f, 0, 0});
    auto* collector = cc->sceneObject().AddComponent<Collector>();
    FixedSteps(4);
    EXPECT_EQ(collector->collected, 1);
    EXPECT_EQ(collector->exits, 1);
    EXPECT_EQ(Count("coin:Enter:walker"), 1);
    EXPECT_EQ(Count("coin:Exit:walker"), 0) << "the coin's object is inactive by then";
}

TEST_F(TriggerTest, RigidBodyFallingThroughATriggerIsReported) {
    Zone("zone", {0, 0, 0});
    BoxCollider* crate = Box("crate", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
    crate->sceneObject().AddComponent<Rigidbody>();
    crate->sceneObject().AddComponent<TriggerLog>(&events);
    RunFor(2.0);
    EXPECT_EQ(Count("crate:Enter:zone"), 1);
    EXPECT_EQ(Count("zone:Enter:crate"), 1);
    EXPECT_EQ(Count("crate:Exit:zone"), 1);
    EXPECT_LT(crate->transform().position().y, -3.0f);
}

TEST_F(TriggerTest, StaticCollidersAndTriggersDoNotReportEachOther) {
    Zone("zone", {0, 0, 0});
    BoxCollider* wall = Box("wall", {0.5f, 0, 0}, {1, 1, 1});
    wall->sceneObject().AddComponent<TriggerLog>(&events);
    Zone("other", {1, 0, 0});
    FixedSteps(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, ColliderTurnedIntoATriggerStartsReporting) {
    BoxCollider* box = Box("zone", {0, 0, 0}, {2, 2, 2});
    box->sceneObject().AddComponent<TriggerLog>(&events);
    CharacterController* cc = Walker({3, 0, 0});
    FixedSteps(1);
    box->SetTrigger(true);
    cc->Move({-2, 0, 0}); // a solid box would have stopped it at x = 1.58
    EXPECT_NEAR(cc->transform().position().x, 1.0f, 1e-4f);
    FixedSteps(1);
    EXPECT_EQ(Count("zone:Enter:walker"), 1);
    box->SetTrigger(false);
    FixedSteps(1);
    EXPECT_EQ(Count("zone:Exit:walker"), 1);
}

} // namespace
