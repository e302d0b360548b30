// A script's aim: which object it turns toward, and how far and which way it says to turn.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/loop/ScriptAim.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

class ScriptAimTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        SceneObject* o = scene->CreateObject("Eye");
        cam = o->AddComponent<Camera>();
        cam->fieldOfView = 90.0f; // 200 pixels a radian at a height of 400
        cam->pixelHeight = 400;
    }
    SceneObject* Thing(const std::string& tag, glm::vec3 at) {
        SceneObject* o = scene->CreateObject(tag);
        o->tag = tag;
        o->transform().SetPosition(at);
        return o;
    }
    std::optional<glm::vec2> Aim(const std::vector<std::string>& tags) {
        return ScriptAimOffset(*scene, *cam, tags);
    }
    Camera* cam = nullptr;
};

TEST_F(ScriptAimTest, TurnsTheShortWayTowardTheTargetEvenBehind) {
    struct Case {
        glm::vec3 at;
        float yaw, pitch; // radians still to turn
    } cases[] = {
        {{0, 0, 5}, 0, 0},
        {{2, 0, 2}, kPi / 4, 0},
        {{-2, 0, 2}, -kPi / 4, 0},
        {{0, 3, 3}, 0, kPi / 4},
        {{-1, 0, -1}, -3 * kPi / 4, 0}, // behind on the left: turn left
        {{1, 0, -1}, 3 * kPi / 4, 0},
    };
    for (const Case& c : cases) {
        SceneObject* o = Thing("Enemy", c.at);
        const auto off = Aim({"Enemy"});
        ASSERT_TRUE(off);
        EXPECT_NEAR(off->x, c.yaw * 200.0f, 0.01f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(off->y, c.pitch * 200.0f, 0.01f) << c.at.y;
        scene->Destroy(o);
        Step();
    }
    // Turned toward it, the camera has nothing left to turn.
    Thing("Enemy", {3, 0, 3});
    cam->transform().SetEulerAngles({0, 45, 0});
    EXPECT_NEAR(glm::length(*Aim({"Enemy"})), 0.0f, 0.01f);
}

TEST_F(ScriptAimTest, FirstTagThatAnyObjectHasThenTheNearestOfIt) {
    EXPECT_FALSE(Aim({"Enemy"}));
    Thing("Enemy", {0, 0, 9});
    Thing("Enemy", {3, 0, 3}); // nearer
    SceneObject* hidden = Thing("Enemy", {-1, 0, 1});
    hidden->SetActive(false);
    Thing("Loot", {-4, 0, 4});
    EXPECT_NEAR(Aim({"Enemy"})->x, 200.0f * kPi / 4, 0.01f);
    EXPECT_NEAR(Aim({"Loot", "Enemy"})->x, -200.0f * kPi / 4, 0.01f);
    EXPECT_NEAR(Aim({"Nothing", "Enemy"})->x, 200.0f * kPi / 4, 0.01f);
    EXPECT_FALSE(Aim({"Nothing"}));
}

// A creature stands on its feet: the aim goes at the middle of its body, and at its feet once
// its colliders are off.
TEST_F(ScriptAimTest, AimsAtTheMiddleOfTheEnabledColliders) {
    SceneObject* o = Thing("Enemy", {0, -2, 2});
    auto* body = o->AddComponent<BoxCollider>();
    body->SetCenter({0, 2, 0});
    body->SetSize({1, 2, 1});
    Step();
    EXPECT_NEAR(Aim({"Enemy"})->y, 0.0f, 0.01f);
    body->SetEnabled(false);
    Step();
    EXPECT_NEAR(Aim({"Enemy"})->y, -200.0f * kPi / 4, 0.01f);
}

// The script side: a share of the offset each frame while the aim lasts, nothing without a
// target, and a later aim of 0 seconds stops it.
TEST(InputScriptAimTest, TurnsByAShareOfTheOffsetWhileItLasts) {
    std::string err;
    auto s = InputScript::Parse("1 aim 2 Loot Enemy\n2.5 aim 0 Enemy\n", &err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->events()[0].tags, (std::vector<std::string>{"Loot", "Enemy"}));
    Input::Reset();
    glm::vec2 offset{100.0f, -40.0f};
    std::vector<std::string> asked;
    bool found = true;
    auto aimer = [&](const std::vector<std::string>& tags) -> std::optional<glm::vec2> {
        asked = tags;
        if (!found) return std::nullopt;
        return offset;
    };
    auto turned = [&](double t) {
        Input::BeginFrame();
        s->Apply(t, {}, aimer);
        Input::BeginFrame();
        return Input::mouseDelta();
    };
    EXPECT_EQ(turned(0.5), glm::vec2(0.0f)); // not yet
    EXPECT_EQ(turned(1.0), offset * InputScript::kAimGain);
    EXPECT_EQ(asked, (std::vector<std::string>{"Loot", "Enemy"}));
    offset = {1e6f, -1e6f};
    EXPECT_EQ(turned(1.5), glm::vec2(InputScript::kAimMaxStep, -InputScript::kAimMaxStep));
    found = false;
    EXPECT_EQ(turned(1.6), glm::vec2(0.0f));
    found = true;
    EXPECT_EQ(turned(2.5), glm::vec2(0.0f)); // stopped at once
    EXPECT_EQ(turned(2.9), glm::vec2(0.0f));
}

} // namespace
