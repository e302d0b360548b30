#include <string>

#include <gtest/gtest.h>

#include "engine/input/Gamepad.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UserInterface.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// A menu page of buttons laid out as
//
//   Play      Survival
//   Options
//   Quit                 Website
//
// under one scope, each button counting its clicks.
class FocusTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        UiFocus::Reset();
        page = scene->CreateObject("Page", &canvasObj->transform());
        scope = page->AddComponent<FocusScope>();
        scope->onBack.AddListener([this] { ++backs; });
        for (auto [name, centre] : {std::pair{"Play", glm::vec2(300, 600)},
                                    {"Survival", glm::vec2(600, 600)},
                                    {"Options", glm::vec2(300, 450)},
                                    {"Quit", glm::vec2(300, 300)},
                                    {"Website", glm::vec2(1100, 280)}}) {
            Image* img = AddImage(name, {0, 0}, centre - glm::vec2(100, 40), {200, 80}, page);
            img->sceneObject().AddComponent<Button>()->onClick.AddListener(
                [this, n = std::string(name)] { clicked += n + " "; });
        }
        Step();
    }

    void Key(const char* key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    }
    void Pad(PadButton b) {
        Gamepad::SetButton(b, true);
        Step();
        Gamepad::SetButton(b, false);
        Step();
    }

    SceneObject* page = nullptr;
    FocusScope* scope = nullptr;
    std::string clicked;
    int backs = 0;
};

TEST_F(FocusTest, ArrowsAndTheDpadMoveByPositionAndEnterOrAPresses) {
    // The focus starts on the first button in reading order, hidden until a key is used; the
    // first move only shows it.
    EXPECT_EQ(UiFocus::focusedName(), "Play");
    EXPECT_FALSE(UiFocus::frameShown());
    Key("down");
    EXPECT_TRUE(UiFocus::frameShown());
    EXPECT_EQ(UiFocus::focusedName(), "Play");

    struct Case {
        const char* key;
        PadButton pad;
        const char* then;
    } path[] = {
        {"down", PadButton::Count, "Options"},
        {"right", PadButton::Count, "Survival"}, // nothing level on the right: the nearest that way
        {"left", PadButton::Count, "Play"},
        {nullptr, PadButton::DpadDown, "Options"},
        {nullptr, PadButton::DpadDown, "Quit"},
        {nullptr, PadButton::DpadRight, "Website"}, // a little lower, still the one to the right
        {nullptr, PadButton::DpadRight, "Website"}, // the edge: the focus stays
        {"up", PadButton::Count, "Survival"},
    };
    for (const Case& c : path) {
        if (c.key)
            Key(c.key);
        else
            Pad(c.pad);
        EXPECT_EQ(UiFocus::focusedName(), c.then) << (c.key ? c.key : "pad");
    }
    Key("return");
    Pad(PadButton::A);
    EXPECT_EQ(clicked, "Survival Survival ");
    EXPECT_EQ(UiFocus::presses(), 2);
    // The menu took the A: the game under it does not see it held.
    Gamepad::SetButton(PadButton::A, true);
    Step();
    EXPECT_FALSE(Gamepad::GetButton(PadButton::A));
    Gamepad::SetButton(PadButton::A, false);
    Step();

    Key("backspace");
    Pad(PadButton::B);
    EXPECT_EQ(backs, 2);
}

TEST_F(FocusTest, TabWalksInReadingOrderAndWraps) {
    Key("tab"); // shows
    const char* forward[] = {"Survival", "Options", "Quit", "Website", "Play"};
    for (const char* name : forward) {
        Key("tab");
        EXPECT_EQ(UiFocus::focusedName(), name);
    }
    Input::SetKey("left shift", true);
    Key("tab");
    Input::SetKey("left shift", false);
    EXPECT_EQ(UiFocus::focusedName(), "Website");
}

TEST_F(FocusTest, TheStickStepsOnceThenRepeatsWhileHeld) {
    Key("down");                            // shows
    Gamepad::SetAxis(PadAxis::LeftY, 1.0f); // held down, as a device reports it
    Step();
    EXPECT_EQ(UiFocus::focusedName(), "Options");
    Step(10); // well inside the pause before repeating
    EXPECT_EQ(UiFocus::focusedName(), "Options");
    Step(20); // half a second on: one more step
    EXPECT_EQ(UiFocus::focusedName(), "Quit");
    Gamepad::SetAxis(PadAxis::LeftY, 0.1f); // inside the dead zone: at rest
    Step();
    Gamepad::SetAxis(PadAxis::LeftY, -1.0f);
    Step();
    EXPECT_EQ(UiFocus::focusedName(), "Options");
    Gamepad::SetAxis(PadAxis::LeftY, 0.0f);
}

TEST_F(FocusTest, AHiddenButtonOrAnotherPageSendsTheFocusToTheFirstButton) {
    Key("down");
    Key("down");
    Key("down");
    ASSERT_EQ(UiFocus::focusedName(), "Quit");
    UiFocus::focused()->SetActive(false);
    Step();
    EXPECT_EQ(UiFocus::focusedName(), "Play");

    // A page on a canvas drawn above takes the keys while it is there.
    SceneObject* top = scene->CreateObject("Top");
    top->AddComponent<Canvas>()->sortOrder = 5;
    top->AddComponent<FocusScope>();
    SceneObject* ok = scene->CreateObject("Ok", &top->transform());
    ok->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {}, {100, 50});
    ok->AddComponent<Image>();
    ok->AddComponent<Button>();
    Step();
    EXPECT_EQ(UiFocus::focusedName(), "Ok");
    top->SetActive(false);
    Step();
    EXPECT_EQ(UiFocus::focusedName(), "Play");

    // A scope on a switched-off canvas is not up.
    canvas->SetEnabled(false);
    Step();
    EXPECT_EQ(UiFocus::focused(), nullptr);
    canvas->SetEnabled(true);
    Step();
    EXPECT_EQ(UiFocus::focusedName(), "Play");

    // Without any scope there is no focus, and the arrow keys are the game's.
    page->SetActive(false);
    Step();
    EXPECT_EQ(UiFocus::focused(), nullptr);
}

TEST_F(FocusTest, TheFrameIsDrawnAroundTheFocusedButtonUntilThePointerIsUsed) {
    auto frameQuads = [&] {
        UiDrawList list;
        UserInterface::BuildDrawList(*scene, list);
        int n = 0;
        for (const UiQuad& q : list.quads)
            if (q.color == glm::vec4(1.0f, 0.84f, 0.25f, 1.0f)) ++n;
        return n;
    };
    EXPECT_EQ(frameQuads(), 0);
    Key("down");
    EXPECT_GT(frameQuads(), 0);
    Click({10, 10}, {10, 10}); // beside every button
    EXPECT_FALSE(UiFocus::frameShown());
    EXPECT_EQ(frameQuads(), 0);
}

} // namespace
