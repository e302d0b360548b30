/*
 * Checks that touches, on-screen buttons, the keyboard, the mouse, scripts and a controller all
 * answer through the same VirtualControls queries. Tests queue raw input on Input or Gamepad, run
 * a frame with Step, or only BeginFrame, and then read axes and buttons. A touch keeps the role it
 * got where it landed, be it button, stick or look, until the finger lifts. One fixture installs
 * the default touch layout, while the controller tests use the plain scene without it.
 */
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenControls.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/VirtualControls.h"
#include "game/player/TouchButtons.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Reads the look axes in every physics step, as the player does.
class LookReader : public Component {
  public:
    // Sums what each physics step reads, so motion that is lost or counted twice shows in the
    // total.
    void FixedUpdate() override {
        x += VirtualControls::GetAxis("Mouse X");
        y += VirtualControls::GetAxis("Mouse Y");
        ++steps;
    }
    float x = 0.0f, y = 0.0f;
    int steps = 0;
};

// Keeps the pointer callbacks and the registered method in separate counters, so a test can tell
// by which way a press arrived.
class PressRecorder : public Behaviour, public PointerHandler {
  public:
    PressRecorder() {
        RegisterMethod("Toggle", [this] { ++calls; });
    }
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
    int downs = 0, ups = 0, calls = 0;
};

// On the default 1280 x 720 screen, with the default layout installed by a scene object.
class VirtualControlsTest : public SceneFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because it makes the scene; the closing step gives the
        // controls a frame before any touch.
        SceneFixture::SetUp();
        controls = scene->CreateObject("TouchControls")->AddComponent<OnScreenControls>();
        controls->SetLayout(game::TouchButtons());
        Step();
    }

    static constexpr float kW = 1280.0f, kH = 720.0f;
    // The stick's radius in pixels: 0.12 * 720 = 86.4.
    static float Radius() { return 0.12f * kH; }
    // The centre of a button of the installed layout, in pixels.
    glm::vec2 CentreOf(const std::string& name) {
        const ScreenButton* b = controls->layout.Find(name);
        EXPECT_NE(b, nullptr) << name;
        // The expectation above does not end the function, so a missing button has to return here
        // before the pointer is used.
        if (!b) return {};
        // Rectangles are stored as fractions of the screen: a button at x 0.5 with width 0.1 has
        // its centre at 0.55 * 1280 = 704.
        return {(b->rect.x + b->rect.width * 0.5f) * kW, (b->rect.y + b->rect.height * 0.5f) * kH};
    }
    // Queues the event and runs a whole frame, so the checks after it see the state of the frame
    // that took the touch in.
    void Touch(int finger, TouchPhase phase, glm::vec2 at) {
        Input::TouchEvent(finger, phase, at);
        Step();
    }

    OnScreenControls* controls = nullptr;
};

TEST_F(VirtualControlsTest, KeyboardAxesAndScriptHeldAxes) {
    struct Case {
        const char* keys[2];
        float h, v;
    };
    // Opposite keys cancel to zero, and the arrow keys count like the letters. A null marks a case
    // with a single key.
    const Case cases[] = {
        {{"w", nullptr}, 0, 1},     {{"s", nullptr}, 0, -1}, {{"a", nullptr}, -1, 0},
        {{"right", nullptr}, 1, 0}, {{"a", "d"}, 0, 0},      {{"up", "left"}, -1, 1},
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys)
            if (k) Input::SetKey(k, true);
        Step();
        EXPECT_EQ(VirtualControls::GetAxis("Horizontal"), c.h) << c.keys[0];
        EXPECT_EQ(VirtualControls::GetAxis("Vertical"), c.v) << c.keys[0];
        // Keys are let go and a frame is run, or they would add to the next case.
        for (const char* k : c.keys)
            if (k) Input::SetKey(k, false);
        Step();
    }
    Input::SetKey("w", true);
    Input::HoldAxis("Vertical", -0.25f);
    Step();
    EXPECT_EQ(VirtualControls::GetAxis("Vertical"), -0.25f) << "a script's axis wins";
    // Holding an axis at zero gives it back: "w" is still down, so the keyboard's 1 shows again
    // without another frame.
    Input::HoldAxis("Vertical", 0.0f);
    EXPECT_EQ(VirtualControls::GetAxis("Vertical"), 1.0f);
}

TEST_F(VirtualControlsTest, StickGivesProportionalAxesAroundWhereTheThumbLanded) {
    struct Case {
        glm::vec2 land;
        glm::vec2 drag; // in stick radii
        glm::vec2 axes;
    };
    const Case cases[] = {
        {{200, 300}, {0.5f, 0}, {0.5f, 0}},
        {{60, 100}, {0, -0.25f}, {0, -0.25f}},
        {{300, 500}, {-0.3f, 0.4f}, {-0.3f, 0.4f}},
        // Beyond the rim the stick points the same way at full deflection.
        {{200, 300}, {3.0f, 4.0f}, {0.6f, 0.8f}},
        {{200, 300}, {-2.0f, 0}, {-1.0f, 0}},
    };
    for (const Case& c : cases) {
        Touch(0, TouchPhase::Began, c.land);
        EXPECT_TRUE(VirtualControls::stickActive());
        // The point where the finger lands becomes the stick's centre, so every touch starts with
        // no deflection.
        EXPECT_EQ(VirtualControls::GetAxis("Horizontal"), 0.0f);
        // A drag of (3, 4) radii is 5 long; cut to length 1 it gives the axes (0.6, 0.8).
        Touch(0, TouchPhase::Moved, c.land + c.drag * Radius());
        EXPECT_NEAR(VirtualControls::GetAxis("Horizontal"), c.axes.x, 1e-5f);
        EXPECT_NEAR(VirtualControls::GetAxis("Vertical"), c.axes.y, 1e-5f);
        Step(); // held still: the stick stays where it is
        EXPECT_NEAR(VirtualControls::GetAxis("Horizontal"), c.axes.x, 1e-5f);
        Touch(0, TouchPhase::Ended, c.land + c.drag * Radius());
        EXPECT_EQ(VirtualControls::GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(VirtualControls::GetAxis("Vertical"), 0.0f);
        EXPECT_FALSE(VirtualControls::stickActive());
    }
}

TEST_F(VirtualControlsTest, OnlyTheLeftThirdStartsTheStickAndOnlyTheRightHalfLooks) {
    // 0.4 * 1280 = 512 lies between the left third, which ends near 427, and the right half, which
    // starts at 640. The drag to 562 stays in that gap.
    Touch(0, TouchPhase::Began, {kW * 0.4f, 300});
    Touch(0, TouchPhase::Moved, {kW * 0.4f + 50, 300});
    EXPECT_EQ(VirtualControls::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(VirtualControls::GetAxis("Mouse X"), 0.0f);
    Touch(0, TouchPhase::Ended, {kW * 0.4f + 50, 300});

    // A second thumb on the left while the first steers does not take the stick over.
    Touch(0, TouchPhase::Began, {100, 300});
    Touch(1, TouchPhase::Began, {300, 300});
    Touch(1, TouchPhase::Moved, {300 + Radius(), 300});
    // The second finger moved a full radius, so the axis would read 1 if it had taken the stick;
    // the first finger has not moved.
    EXPECT_EQ(VirtualControls::GetAxis("Horizontal"), 0.0f);
}

TEST_F(VirtualControlsTest, LookDragTurnsLikeTheMouse) {
    const glm::vec2 at{kW * 0.6f, kH * 0.5f};
    Touch(3, TouchPhase::Began, at);
    Touch(3, TouchPhase::Moved, at + glm::vec2(50, -20));
    const float k = VirtualControls::kMouseAxisPerPixel;
    // The expected value comes from the class's own constant, so the sensitivity can be tuned
    // without touching this test.
    EXPECT_NEAR(VirtualControls::GetAxis("Mouse X"), 50 * k, 1e-6f);
    EXPECT_NEAR(VirtualControls::GetAxis("Mouse Y"), -20 * k, 1e-6f);
    Step();
    EXPECT_EQ(VirtualControls::GetAxis("Mouse X"), 0.0f) << "a resting finger does not turn";

    // A mouse movement goes through the same factor as a drag, and its sign is kept on both axes.
    Input::MoveMouse({-30, 10});
    Step();
    EXPECT_NEAR(VirtualControls::GetAxis("Mouse X"), -30 * k, 1e-6f);
    EXPECT_NEAR(VirtualControls::GetAxis("Mouse Y"), 10 * k, 1e-6f);
}

TEST_F(VirtualControlsTest, PhysicsStepsSeeEveryPixelOnceWhateverTheFrameRate) {
    // Physics runs 50 steps a second. At 144 frames some frames have no step and must save their
    // motion; at 30 some have two and must not count it twice.
    for (float fps : {60.0f, 144.0f, 30.0f, 47.0f}) {
        SCOPED_TRACE(fps);
        auto* reader = scene->CreateObject("reader")->AddComponent<LookReader>();
        // Two seconds of frames: at 60 per second that is 120, and the expected sum is 3 * 120 *
        // k.
        const int frames = static_cast<int>(fps * 2);
        for (int i = 0; i < frames; ++i) {
            Input::MoveMouse({3.0f, -1.0f});
            Step(1, 1.0f / fps);
        }
        // Motion of a last frame without a step is still owed; one more step pays it.
        Step(1, 0.02f);
        EXPECT_GT(reader->steps, 0);
        const float k = VirtualControls::kMouseAxisPerPixel;
        EXPECT_NEAR(reader->x, 3.0f * frames * k, 1e-3f);
        EXPECT_NEAR(reader->y, -1.0f * frames * k, 1e-3f);
        // The reader is destroyed and a very short frame run, so the next rate starts with a new
        // one at zero.
        Destroy(&reader->sceneObject());
        Step(1, 0.001f);
    }
}

TEST_F(VirtualControlsTest, ButtonsGiveTheirKeysButtonsAndMouseButtons) {
    // A tap that begins and ends between two frames still presses for one frame.
    Input::TouchEvent(0, TouchPhase::Began, CentreOf("Inventory"));
    Input::TouchEvent(0, TouchPhase::Ended, CentreOf("Inventory"));
    Step();
    // The press and the release both show in this one frame; if only the latest state were kept,
    // the tap would be lost.
    EXPECT_TRUE(VirtualControls::GetKeyDown("e"));
    EXPECT_TRUE(VirtualControls::GetKeyUp("e"));
    Step();
    EXPECT_FALSE(VirtualControls::GetKey("e"));

    // Pause sits in the stick's third: the button wins.
    Touch(1, TouchPhase::Began, CentreOf("Pause"));
    // Overlap is settled when the finger lands, so the stick stays inactive for this touch.
    EXPECT_TRUE(VirtualControls::GetKeyDown("escape"));
    EXPECT_FALSE(VirtualControls::stickActive());
    Touch(1, TouchPhase::Ended, CentreOf("Pause"));

    Touch(2, TouchPhase::Began, CentreOf("Jump"));
    EXPECT_TRUE(VirtualControls::GetButtonDown("Jump"));
    Step();
    EXPECT_TRUE(VirtualControls::GetButton("Jump"));
    EXPECT_FALSE(VirtualControls::GetButtonDown("Jump"));
    // An on-screen button answers only through VirtualControls and writes nothing into the
    // keyboard state.
    EXPECT_FALSE(Input::GetKey("space")) << "the keyboard itself is untouched";
    // Sliding off the button keeps it held until the finger lifts.
    Touch(2, TouchPhase::Moved, CentreOf("Jump") + glm::vec2(-300, 200));
    EXPECT_TRUE(VirtualControls::GetButton("Jump"));
    // A finger that began on a button does not turn the view, however far it slides.
    EXPECT_EQ(VirtualControls::GetAxis("Mouse X"), 0.0f);
    Touch(2, TouchPhase::Ended, CentreOf("Jump"));
    EXPECT_TRUE(VirtualControls::GetButtonUp("Jump"));
    EXPECT_FALSE(VirtualControls::GetButton("Jump"));

    struct Hand {
        const char* button;
        int mouse;
    };
    for (Hand h : {Hand{"Break", 0}, Hand{"Place", 1}, Hand{"Pick", 2}}) {
        Touch(4, TouchPhase::Began, CentreOf(h.button));
        // All three mouse buttons are asked each time, so a button that pressed a second one as
        // well would fail.
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(VirtualControls::GetMouseButtonDown(m), m == h.mouse) << h.button;
        Touch(4, TouchPhase::Ended, CentreOf(h.button));
        EXPECT_TRUE(VirtualControls::GetMouseButtonUp(h.mouse));
    }
    Input::SetKey("space", true);
    Step();
    EXPECT_TRUE(VirtualControls::GetButton("Jump")) << "and the keyboard's space bar";
}

TEST_F(VirtualControlsTest, ButtonsOnObjectsShowWithThemAndTellThem) {
    SceneObject* target = scene->CreateObject("UpBtn");
    auto* rec = target->AddComponent<PressRecorder>();
    // This points into the installed layout itself, so the changes below apply without calling
    // SetLayout again.
    ScreenButton* up = controls->layout.Find("FlyUp");
    ASSERT_NE(up, nullptr);
    // Tying the button to an object makes it follow that object's active state; the method is
    // called by name on the same object.
    up->target = target->ref();
    up->method = "Toggle";
    target->SetActive(false);
    Step();

    Touch(0, TouchPhase::Began, CentreOf("FlyUp"));
    EXPECT_FALSE(VirtualControls::ScreenButtonHeld("FlyUp")) << "hidden with its object";
    Touch(0, TouchPhase::Ended, CentreOf("FlyUp"));
    // Neither counter ever goes down, so a sum of zero means that neither the callback nor the
    // method was reached.
    EXPECT_EQ(rec->downs + rec->calls, 0);

    target->SetActive(true);
    Touch(0, TouchPhase::Began, CentreOf("FlyUp"));
    EXPECT_TRUE(VirtualControls::ScreenButtonHeld("FlyUp"));
    // One press reaches the object both ways, through the pointer callback and through the named
    // method.
    EXPECT_EQ(rec->downs, 1);
    EXPECT_EQ(rec->calls, 1);
    EXPECT_EQ(rec->ups, 0);
    Touch(0, TouchPhase::Ended, CentreOf("FlyUp"));
    EXPECT_EQ(rec->ups, 1);

    // Taking the controls away lets go of what they held.
    Touch(1, TouchPhase::Began, CentreOf("FlyUp"));
    controls->SetEnabled(false);
    EXPECT_EQ(VirtualControls::installed(), nullptr);
    // The finger is still down when the controls are disabled, so the second release has to come
    // from the controls themselves. Without it the object would wait for a release that never
    // arrives.
    EXPECT_EQ(rec->ups, 2);
}

TEST_F(VirtualControlsTest, UnknownNamesReadAsUnusedAndAreLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(VirtualControls::GetAxis("Mouse Z"), 0.0f);
    EXPECT_EQ(VirtualControls::GetAxis("Mouse Z"), 0.0f);
    EXPECT_FALSE(VirtualControls::GetButton("Fire9"));
    // Three reads give two warnings, one for each unknown name; the repeated axis adds none, so
    // polling in every frame does not fill the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("\"Mouse Z\""));
    Input::HoldAxis("Mouse Z", 0.5f);
    EXPECT_EQ(VirtualControls::GetAxis("Mouse Z"), 0.5f) << "a script may hold any axis";
}

} // namespace

namespace {

// The thumb past the ring runs; a second finger on the look area makes a pinch, which turns
// nothing until the look finger lifts; a held Break button reads as held for as long as it is.
TEST_F(VirtualControlsTest, RunPastTheRimPinchesTurnNothingAndHeldButtonsStayHeld) {
    const glm::vec2 origin{200, 300};
    Touch(0, TouchPhase::Began, origin);
    // A drag of exactly one radius is on the rim and does not yet count as past it.
    Touch(0, TouchPhase::Moved, origin + glm::vec2(0, Radius()));
    EXPECT_FALSE(VirtualControls::stickPastRim()) << "at the rim: full speed, walking";
    Touch(0, TouchPhase::Moved, origin + glm::vec2(0, Radius() * 1.5f));
    EXPECT_TRUE(VirtualControls::stickPastRim());
    // The axis stays at 1 beyond the rim, so only stickPastRim tells running from walking at full
    // speed.
    EXPECT_NEAR(VirtualControls::GetAxis("Vertical"), 1.0f, 1e-5f);
    Touch(0, TouchPhase::Ended, origin + glm::vec2(0, Radius() * 1.5f));
    EXPECT_FALSE(VirtualControls::stickPastRim());

    // Above the buttons in the right corner.
    const glm::vec2 look{860, 470};
    Touch(1, TouchPhase::Began, look);
    // The second finger also lands in the right half, at x 1010, which makes the two a pinch.
    Touch(2, TouchPhase::Began, look + glm::vec2(150, 0));
    // Both fingers move before the same BeginFrame, so the two movements belong to one frame.
    Input::TouchEvent(1, TouchPhase::Moved, look + glm::vec2(-40, 0));
    Input::TouchEvent(2, TouchPhase::Moved, look + glm::vec2(190, 0));
    Input::BeginFrame();
    EXPECT_EQ(VirtualControls::GetAxis("Mouse X"), 0.0f) << "a pinch";
    Step();
    Touch(2, TouchPhase::Ended, look + glm::vec2(190, 0));
    // The remaining finger moves on alone. If it became a look drag again here, the view would
    // jump at the end of every pinch.
    Input::TouchEvent(1, TouchPhase::Moved, look + glm::vec2(-80, 0));
    Input::BeginFrame();
    EXPECT_EQ(VirtualControls::GetAxis("Mouse X"), 0.0f) << "still the pinch's finger";
    Step();
    Touch(1, TouchPhase::Ended, look + glm::vec2(-80, 0));
    // The same finger id lands anew, which makes it a fresh touch with no memory of the pinch.
    Touch(1, TouchPhase::Began, look);
    Input::TouchEvent(1, TouchPhase::Moved, look + glm::vec2(40, 0));
    Input::BeginFrame();
    EXPECT_GT(VirtualControls::GetAxis("Mouse X"), 0.0f) << "a new drag turns again";
    Step();
    Touch(1, TouchPhase::Ended, look + glm::vec2(40, 0));

    Touch(3, TouchPhase::Began, CentreOf("Break"));
    // Holding and pressing are separate: the button reads as held in all 30 frames, while its
    // press belonged to the first one alone.
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_TRUE(VirtualControls::ScreenMouseButtonHeld(0)) << i;
    }
    EXPECT_FALSE(VirtualControls::ScreenMouseButtonHeld(1));
    EXPECT_FALSE(VirtualControls::GetMouseButtonDown(0)) << "pressed once, long ago";
    Touch(3, TouchPhase::Ended, CentreOf("Break"));
    EXPECT_FALSE(VirtualControls::ScreenMouseButtonHeld(0));
}

// A controller stands in for the keys and mouse buttons the game reads.
class PadControlsTest : public SceneFixture {
  protected:
    // Sets the button and runs one frame, so the press edge can be read straight after the call.
    void Press(PadButton b) {
        Gamepad::SetButton(b, true);
        Step();
    }
    void Release(PadButton b) {
        Gamepad::SetButton(b, false);
        Step();
    }
};

TEST_F(PadControlsTest, ButtonsAndTriggersAnswerForTheKeysTheGameReads) {
    Gamepad::SetConnected(1, "pad");
    struct Case {
        PadButton button;
        const char* key;
    } keys[] = {{PadButton::A, "space"},
                {PadButton::B, "left ctrl"},
                {PadButton::Y, "t"},
                {PadButton::Back, "e"},
                {PadButton::Start, "escape"}};
    // Each button goes through three states: pressed in its first frame, only held in the second
    // and released in the third.
    for (const Case& c : keys) {
        Press(c.button);
        EXPECT_TRUE(VirtualControls::GetKeyDown(c.key)) << c.key;
        Step();
        EXPECT_TRUE(VirtualControls::GetKey(c.key)) << c.key;
        EXPECT_FALSE(VirtualControls::GetKeyDown(c.key)) << c.key;
        Release(c.button);
        EXPECT_TRUE(VirtualControls::GetKeyUp(c.key)) << c.key;
    }
    Press(PadButton::A);
    EXPECT_TRUE(VirtualControls::GetButton("Jump"));
    Release(PadButton::A);

    // Triggers press past half way: the right one breaks, the left one places; X picks.
    Gamepad::SetAxis(PadAxis::RightTrigger, 0.4f);
    Step();
    EXPECT_FALSE(VirtualControls::GetMouseButton(0));
    Gamepad::SetAxis(PadAxis::RightTrigger, 0.9f);
    Step();
    EXPECT_TRUE(VirtualControls::GetMouseButtonDown(0));
    Step();
    EXPECT_FALSE(VirtualControls::GetMouseButtonDown(0)); // held, pressed once
    EXPECT_TRUE(VirtualControls::GetMouseButton(0));
    Gamepad::SetAxis(PadAxis::RightTrigger, 0.0f);
    // One trigger is let go and the other pulled in the same frame, so each has to keep its own
    // pressed state.
    Gamepad::SetAxis(PadAxis::LeftTrigger, 1.0f);
    Step();
    EXPECT_TRUE(VirtualControls::GetMouseButtonDown(1));
    // This release takes effect in the frame that the next Press runs.
    Gamepad::SetAxis(PadAxis::LeftTrigger, 0.0f);
    Press(PadButton::X);
    EXPECT_TRUE(VirtualControls::GetMouseButtonDown(2));
    Release(PadButton::X);

    // The shoulders step the hotbar as a notch of the wheel does.
    Press(PadButton::RightShoulder);
    // One press is worth one notch, in the frame of the press only: 1, then 0 while the shoulder
    // is still down. The left one gives -1.
    EXPECT_EQ(VirtualControls::GetAxis("Mouse ScrollWheel"), 1.0f);
    Step();
    EXPECT_EQ(VirtualControls::GetAxis("Mouse ScrollWheel"), 0.0f);
    Release(PadButton::RightShoulder);
    Press(PadButton::LeftShoulder);
    EXPECT_EQ(VirtualControls::GetAxis("Mouse ScrollWheel"), -1.0f);
    Release(PadButton::LeftShoulder);
}

TEST_F(PadControlsTest, SticksMoveLookAndAClickRunsUntilTheStickComesToRest) {
    Gamepad::SetConnected(1, "pad");
    // The controller's Y axis grows downwards, so -1 is a full push forward and comes out as +1 on
    // "Vertical".
    Gamepad::SetAxis(PadAxis::LeftY, -1.0f); // pushed forward
    Gamepad::SetAxis(PadAxis::LeftX, 0.1f);  // inside the dead zone
    Step();
    EXPECT_EQ(VirtualControls::GetAxis("Vertical"), 1.0f);
    // Inside the dead zone the axis is exactly zero, so a stick that rests slightly off centre
    // does not make the player creep.
    EXPECT_EQ(VirtualControls::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(VirtualControls::GetKey("left shift"));
    // A click switches running on and letting the button go does not end it; only the stick's
    // return to rest does.
    Press(PadButton::LeftStick);
    Release(PadButton::LeftStick);
    EXPECT_TRUE(VirtualControls::GetKey("left shift")); // still running, the click let go
    Gamepad::SetAxis(PadAxis::LeftY, 0.0f);
    Step();
    EXPECT_FALSE(VirtualControls::GetKey("left shift"));
    // Keys win over the stick, as over the touch stick.
    Gamepad::SetAxis(PadAxis::LeftX, 1.0f);
    Input::SetKey("a", true);
    Step();
    // The key replaces the stick's value: adding the two would give 0 here.
    EXPECT_EQ(VirtualControls::GetAxis("Horizontal"), -1.0f);
    Input::SetKey("a", false);
    Gamepad::SetAxis(PadAxis::LeftX, 0.0f);

    // The right stick looks: up is up, and a half push turns a quarter as fast as a full one.
    auto turned = [&](float x, float y) {
        // Pushes the stick for one frame, reads the look axes, then centres it and runs another
        // frame, so each call starts from rest.
        Gamepad::SetAxis(PadAxis::RightX, x);
        Gamepad::SetAxis(PadAxis::RightY, y);
        Step();
        const glm::vec2 v{VirtualControls::GetAxis("Mouse X"), VirtualControls::GetAxis("Mouse Y")};
        Gamepad::SetAxis(PadAxis::RightX, 0.0f);
        Gamepad::SetAxis(PadAxis::RightY, 0.0f);
        Step();
        return v;
    };
    const glm::vec2 full = turned(1.0f, -1.0f);
    EXPECT_GT(full.x, 0.0f);
    EXPECT_GT(full.y, 0.0f);
    const float dz = Gamepad::kStickDeadZone;
    // This is half way between the edge of the dead zone and the full push. With a dead zone of
    // 0.2 the raw value would be 0.6, which counts as (0.6 - 0.2) / 0.8 = 0.5, and 0.5 squared is
    // the quarter expected below.
    const glm::vec2 half = turned(dz + (1.0f - dz) * 0.5f, 0.0f);
    EXPECT_NEAR(half.x, full.x * 0.25f, 1e-4f);
    // Pulled out mid-press: nothing stays held.
    Gamepad::SetButton(PadButton::A, true);
    // The press is taken in by a frame first, so the key really is held when the controller goes
    // away.
    Step();
    Gamepad::SetConnected(0, "");
    Step();
    EXPECT_FALSE(VirtualControls::GetKey("space"));
    // Besides letting go of the key, the loss of the controller is reported in the frame that
    // notices it.
    EXPECT_TRUE(Gamepad::disconnectedThisFrame());
}

} // namespace
