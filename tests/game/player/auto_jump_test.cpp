/*
 * Checks when a walking player hops onto a step unaided, and how that option is chosen, shown and
 * stored. The walking tests put boxes around the player, drive the movement axis and read where
 * the player ends up. The pause menu reads the stored option from Preferences during Build(), so a
 * test's stored value is written after the clearing in SetUp() and before Build().
 */
#include <string>

#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "tests/game/player/PlayerFixture.h"

using namespace engine;

namespace {

class AutoJumpTest : public PlayerScene {
  protected:
    // Fresh() calls SetUp() and TearDown() virtually, so these overrides run for it too and no
    // stored choice passes from one table case to the next.
    void SetUp() override {
        PlayerScene::SetUp();
        Preferences::DeleteAll();
    }
    void TearDown() override {
        Preferences::DeleteAll();
        PlayerScene::TearDown();
    }
    // Walks forward (+z) for `seconds` and returns how high the feet ended above the floor.
    float WalkForward(double seconds) {
        Settle();
        Hold("Vertical", 1);
        RunFor(seconds);
        Hold("Vertical", 0);
        // Half a second without input lets a hop under way end before the height is read. On a
        // one-block step the position is y = 2.08, and taking off the 1.08 offset gives 1.0.
        RunFor(0.5);
        return Pos().y - kStandOffset;
    }
};

// The player starts at z = 10.5 facing +z; the step's front face is at z = 12.
TEST_F(AutoJumpTest, HopsOntoAOneBlockStepOnlyWithRoomOnTopAndOverhead) {
    struct Case {
        const char* what;
        bool autoJump;
        float stepHeight;
        bool lowCeilingOverStep;
        bool lowCeilingOverhead;
        float expectedFeet;
    };
    const Case cases[] = {
        {"one block, room everywhere", true, 1.0f, false, false, 1.0f},
        {"auto-jump off", false, 1.0f, false, false, 0.0f},
        {"two blocks high", true, 2.0f, false, false, 0.0f},
        {"a block over the step leaves no room to stand", true, 1.0f, true, false, 0.0f},
        {"a block over the head leaves no room to hop", true, 1.0f, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Preferences::DeleteAll();
        Build();
        // With nothing stored and no touch seen the option starts off, so one toggle turns it on.
        if (c.autoJump) pause->ToggleAutoJump();
        ASSERT_EQ(pause->AutoJumpOn(), c.autoJump);
        Box("step", {10.5f, c.stepHeight * 0.5f, 22.0f}, {6, c.stepHeight, 20});
        if (c.lowCeilingOverStep) Box("over step", {10.5f, 2.5f, 22.0f}, {6, 1, 20});
        // Spans y = 2.5 to 3 and z = 6.1 to 11.9: over the player's approach, ending just short of
        // the step's face at 12.
        if (c.lowCeilingOverhead) Box("over head", {10.5f, 2.75f, 9.0f}, {6, 0.5f, 5.8f});
        const float feet = WalkForward(1.5);
        EXPECT_NEAR(feet, c.expectedFeet, 0.05f);
        if (c.expectedFeet == 0.0f) {
            EXPECT_LT(Pos().z, 12.0f) << "stopped at the step";
        }
    }
}

TEST_F(AutoJumpTest, StandingStillOrWalkingAwayFromAStepNeverHops) {
    Build();
    pause->ToggleAutoJump();
    Box("step", {10.5f, 0.5f, 12.7f}, {6, 1, 1}); // front face 0.2 ahead of the capsule's side
    Settle();
    RunFor(1.0);
    EXPECT_NEAR(Pos().y, kStandOffset, 0.02f) << "standing still";
    Hold("Vertical", -1);
    RunFor(0.5);
    EXPECT_NEAR(Pos().y, kStandOffset, 0.02f) << "walking away";
}

TEST_F(AutoJumpTest, FollowsTheDeviceUntilChosenAndKeepsTheChoice) {
    Build();
    auto* label = scene->CreateObject("AutoJumpLabel")->AddComponent<Text>();
    pause->autoJumpTexts = {label->ref<Text>()};
    EXPECT_FALSE(pause->AutoJumpOn()) << "no touch seen: a keyboard game";
    // Asking for the option must not store it, or the default would stop following the device.
    EXPECT_FALSE(Preferences::HasKey(PauseMenu::kAutoJumpKey));
    pause->SetOptionsText();
    EXPECT_EQ(label->text, "Auto-Jump: OFF");
    pause->ToggleAutoJump();
    EXPECT_TRUE(pause->AutoJumpOn());
    EXPECT_EQ(Preferences::GetInt(PauseMenu::kAutoJumpKey), 1);
    pause->SetOptionsText();
    EXPECT_EQ(label->text, "Auto-Jump: ON");

    // The next game scene's menu starts with the choice.
    Fresh();
    // Fresh() has cleared Preferences, so the choice is put back by hand before the menu starts.
    Preferences::SetInt(PauseMenu::kAutoJumpKey, 1);
    Build();
    EXPECT_TRUE(pause->AutoJumpOn());
    pause->ToggleAutoJump();
    EXPECT_FALSE(pause->AutoJumpOn());
    EXPECT_EQ(Preferences::GetInt(PauseMenu::kAutoJumpKey), 0);
}

TEST_F(AutoJumpTest, AStoredValueOtherThanOnOrOffIsLoggedAndFollowsTheDevice) {
    // One number other than 0 and 1, and one value of the wrong type.
    for (const char* bad : {"7", "text"}) {
        SCOPED_TRACE(bad);
        Fresh();
        Preferences::DeleteAll();
        if (std::string(bad) == "7")
            Preferences::SetInt(PauseMenu::kAutoJumpKey, 7);
        else
            Preferences::SetString(PauseMenu::kAutoJumpKey, bad);
        // Has to exist before Build(), because the message is logged while the menu starts.
        LogCapture log;
        Build();
        EXPECT_TRUE(log.Contains("auto-jump follows the device"));
        EXPECT_FALSE(pause->AutoJumpOn());
        pause->ToggleAutoJump();
        EXPECT_TRUE(pause->AutoJumpOn()) << "a new choice replaces the bad value";
    }
}

} // namespace
