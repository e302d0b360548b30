#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/OnScreenControls.h"
#include "game/player/TouchButtons.h"
#include "tests/game/player/PlayerHandFixture.h"

using namespace engine;

namespace {

constexpr glm::vec3 kEye{10.5f, 20.0f, 10.5f};
constexpr glm::vec2 kScreenCentre{640.0f, 360.0f};

class MeleeTest : public PlayerHandScene {
  protected:
    void SetUp() override {
        PlayerHandScene::SetUp();
        Build();
        cameraObj->transform().SetPosition(kEye);
        cameraObj->transform().SetEulerAngles({0, 0, 0});
        Input::SetMousePosition(kScreenCentre);
    }
    // A one-unit box straight ahead of the camera whose near face is `distance` away.
    SceneObject* Creature(float distance, const char* tag = "Enemy") {
        SceneObject* o = scene->CreateObject("Cow");
        o->tag = tag;
        o->transform().SetPosition(kEye + glm::vec3(0, 0, distance + 0.5f));
        o->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.0f));
        return o;
    }
    // Mouse button 0 goes down for a frame (one physics step at the fixed frame time).
    void Press() {
        Input::SetMouseButton(0, true);
        Step();
        Input::SetMouseButton(0, false);
        Step();
    }
};

TEST_F(MeleeTest, AStrikeReachesATaggedCreatureWithinThreeUnitsOfTheEye) {
    const struct {
        const char* what;
        float distance;
        const char* tag;
        bool struck, saysNoHit;
    } cases[] = {
        {"2.9 units", 2.9f, "Enemy", true, false},
        {"3.1 units", 3.1f, "Enemy", false, true},
        {"2.9 units, not tagged Enemy", 2.9f, "Untagged", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Animator* axe = AddAxe();
        Creature(c.distance, c.tag);
        LogCapture log;
        Press();
        EXPECT_EQ(links.struck.size(), c.struck ? 1u : 0u);
        EXPECT_EQ(axe->enabled(), c.struck) << "the axe swings only after a strike";
        EXPECT_EQ(log.Contains("No hit within 3 units."), c.saysNoHit);
    }
}

// A finger strikes only with a tap on the open world, where it tapped: a finger that steers (the
// stick, the look drag, a pinch, a held button) never swings at what stands under it.
TEST_F(MeleeTest, OnlyATapOnTheOpenWorldStrikes) {
    const ScreenRect jump = game::TouchButtons().Find("Jump")->rect;
    const glm::vec2 onJump((jump.x + jump.width * 0.5f) * 1280.0f,
                           (jump.y + jump.height * 0.5f) * 720.0f);
    const glm::vec2 onStick(150.0f, 200.0f);
    const struct {
        const char* what;
        glm::vec2 at;
        int heldFrames; // between the landing and the lift
        glm::vec2 drag; // how far it moves meanwhile
        bool pinch;     // a second finger lands on the look area meanwhile
        size_t strikes;
    } cases[] = {
        {"a tap on the creature", kScreenCentre, 3, {0, 0}, false, 1},
        {"a tap that wobbles a little", kScreenCentre, 3, {6, 4}, false, 1},
        {"a finger held, then lifted", kScreenCentre, 40, {0, 0}, false, 0},
        {"a look drag", kScreenCentre, 6, {120, 0}, false, 0},
        {"a pinch", kScreenCentre, 3, {0, 0}, true, 0},
        {"the stick's thumb", onStick, 3, {0, 0}, false, 0},
        {"a thumb on Jump", onJump, 3, {0, 0}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        scene->CreateObject("TouchControls")
            ->AddComponent<OnScreenControls>()
            ->SetLayout(game::TouchButtons());
        Creature(2.0f);
        Step();
        links.struck.clear();
        LogCapture log;
        Input::TouchEvent(1, TouchPhase::Began, c.at);
        Step();
        if (c.pinch) Input::TouchEvent(2, TouchPhase::Began, c.at + glm::vec2(200, 0));
        for (int f = 0; f < c.heldFrames; ++f) {
            const float share = static_cast<float>(f + 1) / static_cast<float>(c.heldFrames);
            Input::TouchEvent(1, TouchPhase::Moved, c.at + c.drag * share);
            Step();
        }
        Input::TouchEvent(1, TouchPhase::Ended, c.at + c.drag);
        if (c.pinch) Input::TouchEvent(2, TouchPhase::Ended, c.at + glm::vec2(200, 0));
        Step(3);
        EXPECT_EQ(links.struck.size(), c.strikes);
        // A strike that missed says so; these say nothing, as no strike was made.
        if (c.strikes == 0) {
            EXPECT_FALSE(log.Contains("No hit within 3 units."));
        }
    }
    // The mouse keeps its click, held or not.
    Fresh();
    Creature(2.0f);
    links.struck.clear();
    Press();
    EXPECT_EQ(links.struck.size(), 1u) << "a click";
}

// Frames and physics steps do not line up: at 200 frames a second most frames run no step, at 22
// one runs two. A press strikes once either way, and one made while the controls are off never.
TEST_F(MeleeTest, EachPressStrikesOnceHoweverManyPhysicsStepsItsFrameRuns) {
    Creature(2.0f);
    const struct {
        const char* what;
        float frame; // seconds
        bool controls;
        size_t strikes;
    } cases[] = {
        {"a frame without a step", 0.005f, true, 1},
        {"a frame with two steps", 0.045f, true, 1},
        {"a frame without a step, controls off", 0.005f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Step(10); // a step just ran: the next short frame runs none
        links.struck.clear();
        pc->controlsEnabled = c.controls;
        Input::SetMouseButton(0, true);
        Step(1, c.frame);
        Input::SetMouseButton(0, false);
        pc->controlsEnabled = true;
        Step(6, c.frame);
        EXPECT_EQ(links.struck.size(), c.strikes);
        // A tap strikes as it lifts.
        Input::TouchEvent(1, TouchPhase::Began, kScreenCentre);
        Step(1, c.frame);
        pc->controlsEnabled = c.controls;
        Input::TouchEvent(1, TouchPhase::Ended, kScreenCentre);
        Step(1, c.frame);
        pc->controlsEnabled = true;
        Step(6, c.frame);
        EXPECT_EQ(links.struck.size(), c.strikes * 2) << "a tap";
    }
}

TEST_F(MeleeTest, ASwingRunsForThreeTenthsAndIsNotRestartedWhileUnfinished) {
    Animator* axe = AddAxe(0.5f);
    Creature(2.0f);
    LogCapture log;
    pc->OnHitAnim();
    EXPECT_TRUE(axe->enabled());
    EXPECT_TRUE(axe->GetCurrentAnimatorStateInfo(0).IsName("AxeAnimation"));
    EXPECT_TRUE(log.Contains("Playing AxeAnimation"));
    RunFor(0.1);
    const float before = axe->GetCurrentAnimatorStateInfo(0).normalizedTime;
    ASSERT_GT(before, 0.0f);

    Press(); // a strike during the swing
    EXPECT_EQ(links.struck.size(), 1u) << "the creature still takes the hit";
    EXPECT_TRUE(log.Contains("AxeAnimation is already playing."));
    EXPECT_GT(axe->GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "not restarted";

    RunFor(0.25); // past 0.3 s after the first swing began
    EXPECT_FALSE(axe->enabled());
    pc->OnHitAnim();
    EXPECT_TRUE(axe->enabled());
    EXPECT_NEAR(axe->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f) << "a new one";
}

TEST_F(MeleeTest, WithoutAnAxeTheSwingIsAnErrorButTheStrikeLands) {
    Creature(2.0f);
    LogCapture log;
    Press();
    EXPECT_EQ(links.struck.size(), 1u);
    EXPECT_TRUE(log.Contains("HitAnimator is not assigned!"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

class HealthTest : public PlayerHandScene {
  protected:
    void SetUp() override {
        PlayerHandScene::SetUp();
        Build(2, 2, [this] {
            bar = scene->CreateObject("HealthBar")->AddComponent<Image>();
            bar->type = ImageType::Filled;
            pc->HealthBar = bar->ref<Image>();
            // The panel is the pause menu's, as in the game scene.
            gameOver = scene->CreateObject("GameOver");
            gameOver->SetActive(false);
            pause->GameOver = gameOver->ref();
        });
    }
    Image* bar = nullptr;
    SceneObject* gameOver = nullptr;
};

TEST_F(HealthTest, HitsWithinASecondOfAnAcceptedOneAreIgnored) {
    pc->Health(0.1f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.9f);
    RunFor(0.5);
    pc->Health(0.1f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.9f) << "within the window";
    RunFor(0.5);
    pc->Health(0.1f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.8f) << "a second after the first";
    EXPECT_EQ(links.deathSounds, 0);
    EXPECT_FALSE(gameOver->activeSelf());
}

TEST_F(HealthTest, AnEmptyBarPlaysTheDeathSoundAndShowsGameOverAtEveryAcceptedHit) {
    bar->SetFillAmount(0.2f);
    pc->Health(0.3f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(links.deathSounds, 1);
    EXPECT_TRUE(gameOver->activeSelf());

    gameOver->SetActive(false);
    pc->Health(0.1f);
    EXPECT_EQ(links.deathSounds, 1) << "within the window";
    RunFor(1.0);
    pc->Health(0.1f);
    EXPECT_EQ(links.deathSounds, 2);
    EXPECT_TRUE(gameOver->activeSelf());
}

} // namespace
