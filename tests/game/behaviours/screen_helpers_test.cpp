/*
 * Steps small helper behaviours through frames of known length and reads back what they changed.
 * Much depends on when a field is set relative to the component waking: some tests assign fields
 * after creation and let the next frame pick them up, while others defer Awake so that the values
 * or listeners are there from the start. Expected numbers follow from the frame times passed to
 * Step and RunFor.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/behaviours/CameraSpin.h"
#include "game/behaviours/FollowTransform.h"
#include "game/behaviours/OnEvent.h"
#include "game/behaviours/UIScaleCorrection.h"
#include "game/behaviours/WorldStatsDisplay.h"
#include "game/behaviours/timescript.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class ScreenHelpersTest : public SceneFixture {};

TEST_F(ScreenHelpersTest, ScaleCorrectionDividesTheShortSide) {
    // The factor is the smaller screen side over the dividend: 720 / 1000 = 0.72 in either
    // orientation, and 1080 / 540 = 2.
    const struct {
        glm::vec2 screen;
        float dividend, want;
    } cases[] = {{{720, 1280}, 1000, 0.72f}, {{1280, 720}, 1000, 0.72f}, {{1920, 1080}, 540, 2.0f}};
    for (auto c : cases) {
        Input::SetScreenSize(c.screen);
        auto* scaler = scene->CreateObject("Canvas")->AddComponent<CanvasScaler>();
        auto* fix = scene->CreateObject("Fix")->AddComponent<UIScaleCorrection>();
        fix->dividend = c.dividend;
        Step();
        EXPECT_FLOAT_EQ(scaler->scaleFactor, c.want) << c.screen.x << " x " << c.screen.y;
        // Both objects must be gone before the next case, or its correction could pick up the old
        // scaler. The step lets the removal take effect.
        Destroy(&scaler->sceneObject());
        Destroy(&fix->sceneObject());
        Step();
    }
}

TEST_F(ScreenHelpersTest, ScaleCorrectionWithoutAScalerDoesNothing) {
    auto* fix = scene->CreateObject("Fix")->AddComponent<UIScaleCorrection>();
    Step();
    EXPECT_FALSE(fix->canvas);
    // A scaler made later is not looked for again.
    auto* scaler = scene->CreateObject("Late")->AddComponent<CanvasScaler>();
    Step();
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 1.0f);
}

TEST_F(ScreenHelpersTest, ScaleCorrectionIgnoresADividendThatIsNotPositive) {
    Input::SetScreenSize({720, 1280});
    auto* scaler = scene->CreateObject("Canvas")->AddComponent<CanvasScaler>();
    auto* fix = scene->CreateObject("Fix")->AddComponent<UIScaleCorrection>();
    fix->dividend = 0.0f;
    LogCapture log;
    // Three frames but one warning: the complaint must not repeat every frame.
    Step(3);
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ScreenHelpersTest, StatsShowTheLastFramesRateAndRefresh) {
    // Frames of 0.02 s mean 1 / 0.02 = 50 per second, the figure expected below.
    Step(1, 0.02f);
    auto* label = scene->CreateObject("Stats")->AddComponent<Text>();
    auto* stats = label->sceneObject().AddComponent<WorldStatsDisplay>();
    // Wired by hand after creation: the label is refreshed at the next period.
    stats->statsText = label->ref<Text>();
    EXPECT_EQ(label->text, "");
    RunFor(0.25, 0.02f);
    Step(1, 0.02f);
    EXPECT_EQ(label->text, "FPS: 50");
    // 1 / 0.025 = 40; the label follows within one period.
    RunFor(0.3, 0.025f);
    EXPECT_EQ(label->text, "FPS: 40");
    EXPECT_TRUE(stats->IsInvoking("UpdateFPS"));
}

TEST_F(ScreenHelpersTest, StatsBeforeAnyFrameShowZero) {
    auto* label = scene->CreateObject("Stats")->AddComponent<Text>();
    // Unlike the test above, the label is wired before Awake, so waking already writes it. No
    // frame has been stepped yet, and the rate must come out as 0.
    scene->BeginDeferAwake();
    auto* stats = label->sceneObject().AddComponent<WorldStatsDisplay>();
    stats->statsText = label->ref<Text>();
    scene->EndDeferAwake();
    EXPECT_EQ(label->text, "FPS: 0");
}

TEST_F(ScreenHelpersTest, TimerRunsPastZeroOnceThenStartsOverAt100) {
    auto* timer = scene->CreateObject("Timer")->AddComponent<timescript>();
    EXPECT_FALSE(timer->timerIsRunning);
    // The first frame starts the timer and takes it to 0.01 - 0.02 = -0.01. The second finds it
    // below zero and sets it to 100 without subtracting. The third counts on to 99.98.
    timer->timeRemaining = 0.01f;
    Step(1, 0.02f);
    EXPECT_TRUE(timer->timerIsRunning);
    EXPECT_NEAR(timer->timeRemaining, -0.01f, 1e-6f);
    Step(1, 0.02f);
    EXPECT_FLOAT_EQ(timer->timeRemaining, 100.0f);
    Step(1, 0.02f);
    EXPECT_NEAR(timer->timeRemaining, 99.98f, 1e-4f);
}

TEST_F(ScreenHelpersTest, FollowerReadsTheWorldPositionAsItsLocalOne) {
    SceneObject* target = scene->CreateObject("Target");
    SceneObject* holder = scene->CreateObject("Holder");
    target->transform().SetParent(&holder->transform(), false);
    // With the holder at x = 10, the target's world position is (11, 2, 3), which differs from its
    // local one.
    target->transform().localPosition = {1, 2, 3};
    holder->transform().localPosition = {10, 0, 0};

    SceneObject* parent = scene->CreateObject("Parent");
    // The parent is both moved and turned, so a local position and a world position with the same
    // numbers are different places.
    parent->transform().localPosition = {0, 5, 0};
    parent->transform().SetEulerAngles({0, 90, 0});
    SceneObject* follower = scene->CreateObject("Follower", &parent->transform());
    follower->AddComponent<FollowTransform>()->obj = target->ref();
    Step();
    const glm::vec3 world = target->transform().position();
    EXPECT_NEAR(glm::distance(follower->transform().localPosition, world), 0.0f, 1e-5f);
    // So on screen it sits where the target would be if the parent stood still at the origin.
    const glm::vec3 seen = follower->transform().position();
    EXPECT_GT(glm::distance(seen, world), 1.0f);
    // It keeps following.
    holder->transform().localPosition = {-4, 0, 0};
    Step();
    // The holder's -4 plus the target's own 1 gives -3.
    EXPECT_NEAR(follower->transform().localPosition.x, -3.0f, 1e-5f);
}

TEST_F(ScreenHelpersTest, SpinTurnsOnlyAboutTheVerticalAxis) {
    SceneObject* cam = scene->CreateObject("Camera");
    // The starting tilt of 20 degrees would change if the spin were about the camera's own tilted
    // axis.
    cam->transform().SetLocalEulerAngles({20, 30, 0});
    auto* spin = cam->AddComponent<CameraSpin>();
    spin->spinSpeed = 10.0f;
    // 30 frames of 0.1 s are 3 seconds, at 10 degrees per second a turn of 30, taking y from 30 to
    // 60.
    Step(30, 0.1f);
    const glm::vec3 e = cam->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 1e-2f);
    EXPECT_NEAR(e.y, 60.0f, 1e-2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-2f);
}

TEST_F(ScreenHelpersTest, OnEventRelaysEnableAndDisable) {
    SceneObject* o = scene->CreateObject("Relay");
    // Listeners have to be attached before the component wakes, or the first enable would go
    // unheard.
    scene->BeginDeferAwake();
    auto* ev = o->AddComponent<OnEvent>();
    int enabled = 0, disabled = 0;
    ev->onEnable.AddListener([&] { ++enabled; });
    ev->onDisable.AddListener([&] { ++disabled; });
    scene->EndDeferAwake();
    EXPECT_EQ(enabled, 1);
    o->SetActive(false);
    // Deactivating the object has already raised the disable event, so switching off the component
    // on an inactive object adds none.
    ev->SetEnabled(false);
    EXPECT_EQ(disabled, 1);
    // The component is still off here, so activating the object raises nothing; the second enable
    // comes from the next line.
    o->SetActive(true);
    ev->SetEnabled(true);
    EXPECT_EQ(enabled, 2);
}

} // namespace
