#include <gtest/gtest.h>

#include "engine/input/OnScreenControls.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/VirtualControls.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

struct Recorder : Component, PointerHandler {
    int downs = 0, ups = 0;
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
};

class EventsTest : public UiFixture {
  protected:
    // A 100 x 100 button centred at `centre` (pixels; the canvas has scale 1).
    Button* AddButton(const char* name, glm::vec2 centre, int* clicks) {
        Image* img = AddImage(name, {0, 0}, centre - glm::vec2(50), {100, 100});
        auto* b = img->sceneObject().AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventsTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    int clicks = 0;
    Button* b = AddButton("Ok", {200, 200}, &clicks);
    auto* rec = b->sceneObject().AddComponent<Recorder>();
    Step();
    Click({200, 200}, {210, 190});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rec->downs, 1);
    EXPECT_EQ(rec->ups, 1);
    // Dragged off before letting go: pressed and released, but no click.
    Click({200, 200}, {600, 600});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rec->ups, 2);
    // Beside it: nothing at all.
    Click({400, 400}, {400, 400});
    EXPECT_EQ(rec->downs, 2);
    // With the pointer locked to the view, clicks aim through the crosshair, not at buttons.
    VirtualControls::SetCursorLocked(true);
    Click({200, 200}, {200, 200});
    VirtualControls::SetCursorLocked(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rec->downs, 2);
    // Not interactable: pressed, never clicked.
    b->interactable = false;
    Click({200, 200}, {200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, PressesReachTheNearestHandlerAboveTheGraphic) {
    int clicks = 0;
    Button* b = AddButton("Slot", {200, 200}, &clicks);
    // An icon drawn on the button catches the pointer for it.
    AddImage("Icon", {0.5f, 0.5f}, {}, {50, 50}, &b->sceneObject());
    Step();
    Click({200, 200}, {200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, TwoFingersHoldTwoButtonsAndTheViewDragStaysWithTheThirds) {
    int clicksA = 0, clicksB = 0;
    Button* a = AddButton("A", {300, 100}, &clicksA);
    Button* b = AddButton("B", {1000, 100}, &clicksB);
    auto* controlsObj = scene->CreateObject("Controls");
    auto* controls = controlsObj->AddComponent<OnScreenControls>();
    controls->layout.buttons.clear();
    controls->layout.lookZone = {0, 0, 1, 1};
    Step();

    Input::TouchEvent(1, TouchPhase::Began, {300, 100});
    Input::TouchEvent(2, TouchPhase::Began, {1000, 100});
    Step();
    EXPECT_TRUE(a->pressed());
    EXPECT_TRUE(b->pressed());
    // A finger that lands on the interface does not turn the view.
    Input::TouchEvent(1, TouchPhase::Moved, {320, 100});
    Step();
    EXPECT_FLOAT_EQ(VirtualControls::GetAxis("Mouse X"), 0.0f);

    Input::TouchEvent(2, TouchPhase::Ended, {1000, 100});
    Step();
    EXPECT_EQ(clicksB, 1);
    EXPECT_FALSE(b->pressed());
    EXPECT_TRUE(a->pressed());
    // A finger elsewhere drags the view while the first still holds its button.
    Input::TouchEvent(3, TouchPhase::Began, {640, 500});
    Step();
    Input::TouchEvent(3, TouchPhase::Moved, {660, 500});
    Step();
    EXPECT_GT(VirtualControls::GetAxis("Mouse X"), 0.0f);
    Input::TouchEvent(1, TouchPhase::Ended, {320, 100});
    Input::TouchEvent(3, TouchPhase::Ended, {660, 500});
    Step();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(EventsTest, ADragThatEndsOnAButtonDoesNotClickIt) {
    int clicks = 0;
    AddButton("Ok", {200, 200}, &clicks);
    Step();
    Input::TouchEvent(4, TouchPhase::Began, {800, 500});
    Step();
    Input::TouchEvent(4, TouchPhase::Moved, {200, 200});
    Step();
    Input::TouchEvent(4, TouchPhase::Ended, {200, 200});
    Step();
    EXPECT_EQ(clicks, 0);
    // A tap that starts and ends between two frames still clicks.
    Input::TouchEvent(5, TouchPhase::Began, {200, 200});
    Input::TouchEvent(5, TouchPhase::Ended, {200, 200});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, ClickListsCallMethodsByNameAndSkipDestroyedTargets) {
    struct Counter : Behaviour {
        int n = 0;
        Counter() {
            RegisterMethod("Count", [this] { ++n; });
        }
    };
    auto* target = scene->CreateObject("Target")->AddComponent<Counter>();
    auto* gone = scene->CreateObject("Gone")->AddComponent<Counter>();
    EventList list;
    list.AddCall(target->ref<Behaviour>(), "Count");
    list.AddCall(gone->ref<Behaviour>(), "Count");
    Destroy(&gone->sceneObject());
    Step();
    list.Invoke();
    EXPECT_EQ(target->n, 1);
}

} // namespace

namespace {

// A quick click (down and up between two frames) and a slow one (a frame apart) on a button: the
// world's readers of mouse button 0 never see either, and a click beside the button is theirs.
TEST_F(EventsTest, APressThatAButtonTookIsNotTheWorldsInTheSameFrameOrTheNext) {
    int clicks = 0;
    AddButton("Resume", {200, 200}, &clicks);
    Step();
    const auto worldSees = [] {
        return VirtualControls::GetMouseButtonDown(0) || VirtualControls::GetMouseButton(0);
    };
    Input::SetMousePosition({200, 200});
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(VirtualControls::MouseTakenByInterface());
    EXPECT_FALSE(worldSees()) << "quick click, its frame";
    Step();
    EXPECT_FALSE(VirtualControls::MouseTakenByInterface()) << "over once let go";

    Input::SetMouseButton(0, true);
    Step();
    EXPECT_FALSE(worldSees()) << "slow click, held";
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(worldSees()) << "slow click, released";

    Input::SetMousePosition({600, 600});
    Input::SetMouseButton(0, true);
    Step();
    EXPECT_TRUE(VirtualControls::GetMouseButtonDown(0)) << "beside the button";
    EXPECT_FALSE(VirtualControls::MouseTakenByInterface());
    Input::SetMouseButton(0, false);
    Step();
}

} // namespace
