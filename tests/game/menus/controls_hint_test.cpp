#include <gtest/gtest.h>

#include "engine/input/Gamepad.h"
#include "engine/ui/Text.h"
#include "game/menus/ControlsHint.h"
#include "game/menus/PauseMenu.h"
#include "game/scenes/ControlsHintCard.h"
#include "game/world/World.h"
#include "tests/game/menus/MenuFixture.h"

using namespace engine;

namespace {

// The card as the game scene builds it, beside a one-chunk world that never generates: the test
// says when the world is ready.
class ControlsHintTest : public MenuFixture {
  protected:
    void Build() {
        scene->BeginDeferAwake();
        world = scene->CreateObject("World")->AddComponent<World>();
        world->worldWidth = world->worldHeight = 1;
        BuildControlsHintCard(*scene);
        scene->EndDeferAwake();
        world->CancelInvoke();
        Step();
        hint = scene->FindComponentOfType<ControlsHint>(true);
    }
    std::string Title() const { return Find("HintTitle")->GetComponent<Text>()->text; }

    World* world = nullptr;
    ControlsHint* hint = nullptr;
};

TEST_F(ControlsHintTest, ShowsOncePerKindOfDeviceWhenTheWorldIsReady) {
    Build();
    Step(30);
    EXPECT_FALSE(Shown("ControlsHintCard")); // still loading
    world->worldInitialized = true;
    Step(5);
    EXPECT_FALSE(Shown("ControlsHintCard")); // no device used yet: a phone is no keyboard
    PressKey("w");
    ASSERT_TRUE(Shown("ControlsHintCard"));
    EXPECT_EQ(Title(), "Keyboard and mouse");
    EXPECT_EQ(Preferences::GetInt(ControlsHint::PreferenceKey(ControlsHint::Mode::Keyboard)), 1);
    RunFor(hint->showSeconds + 0.1);
    EXPECT_FALSE(Shown("ControlsHintCard")); // gone by itself

    // A controller picked up mid-game brings its own card, which its button closes.
    Gamepad::SetConnected(1, "pad");
    Step();
    ASSERT_TRUE(Shown("ControlsHintCard"));
    EXPECT_EQ(Title(), "Controller");
    Click("HintCloseButton");
    EXPECT_FALSE(Shown("ControlsHintCard"));
    Gamepad::Reset();

    // The next game shows neither again.
    scene = std::make_unique<Scene>();
    loop = std::make_unique<GameLoop>(*scene);
    Build();
    world->worldInitialized = true;
    PressKey("w");
    Step(5);
    EXPECT_FALSE(Shown("ControlsHintCard"));
    // A finger is a device of its own.
    Input::TouchEvent(0, TouchPhase::Began, {900, 300});
    Step();
    ASSERT_TRUE(Shown("ControlsHintCard"));
    EXPECT_EQ(Title(), "Touch controls");
    Input::TouchEvent(0, TouchPhase::Ended, {900, 300});
    Step();
}

TEST_F(ControlsHintTest, EnterOrTheMenuPutsTheCardAway) {
    Build();
    world->worldInitialized = true;
    PressKey("w");
    ASSERT_TRUE(Shown("ControlsHintCard"));
    PressKey("return");
    EXPECT_FALSE(Shown("ControlsHintCard"));
    Preferences::DeleteAll();
    Step();
    ASSERT_TRUE(Shown("ControlsHintCard"));
    auto* menu = scene->CreateObject("PauseMenu")->AddComponent<PauseMenu>();
    menu->paused = true;
    Step();
    EXPECT_FALSE(Shown("ControlsHintCard"));
}

} // namespace
