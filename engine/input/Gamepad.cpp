/*
 * Turns raw pad input into state that stays steady for a whole frame. A PadDriver feeds
 * SetConnected, SetButton and SetAxis; button and connection changes wait as pending flags until
 * BeginFrame turns them into held, down and up states for the queries. Axis values skip that step
 * and are readable at once. BeginFrame must run once per frame, after the input is fed and before
 * game code asks.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr size_t kButtons = static_cast<size_t>(PadButton::Count);
constexpr size_t kAxes = static_cast<size_t>(PadAxis::Count);

// ButtonNamed casts a position in this table to PadButton, so the order must follow the enum;
// kAxisNames is tied to PadAxis in the same way.
constexpr std::array<std::string_view, kButtons> kButtonNames = {"a",
                                                                 "b",
                                                                 "x",
                                                                 "y",
                                                                 "back",
                                                                 "start",
                                                                 "leftstick",
                                                                 "rightstick",
                                                                 "leftshoulder",
                                                                 "rightshoulder",
                                                                 "dpup",
                                                                 "dpdown",
                                                                 "dpleft",
                                                                 "dpright"};
constexpr std::array<std::string_view, kAxes> kAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// The first three flags are the frame's answer, written by BeginFrame. The next two collect input
// between frames, and consumed hides a press that has already been used.
struct Edge {
    bool held = false, down = false, up = false;
    bool pressed = false, released = false; // fed since the last frame
    bool consumed = false;
};

struct State {
    int pads = 0;
    std::string name;
    bool connectedPending = false, disconnectedPending = false;
    bool connectedNow = false, disconnectedNow = false;
    std::array<Edge, kButtons> buttons{};
    std::array<float, kAxes> axes{};
    // Index 0 is the left trigger, 1 the right.
    std::array<bool, 2> triggerHeld{}, triggerDown{};
    // A running total that only Reset clears: buttons add to it when fed, triggers when BeginFrame
    // sees them cross the threshold.
    int presses = 0;
};

State& S() {
    static State s;
    return s;
}

// The fallback driver, which passes each call straight on to Gamepad and keeps its own pad count,
// since SetConnected expects a total.
class DirectDriver : public PadDriver {
  public:
    void Attach() override { Gamepad::SetConnected(++pads_, "Script pad"); }
    void Detach() override {
        if (pads_ > 0) Gamepad::SetConnected(--pads_, "");
    }
    void SetButton(PadButton b, bool down) override { Gamepad::SetButton(b, down); }
    void SetAxis(PadAxis a, float value) override { Gamepad::SetAxis(a, value); }

  private:
    int pads_ = 0;
};

PadDriver* g_driver = nullptr;

// A held button reports its release in the next BeginFrame. A press that no frame has seen yet is
// dropped without a down or an up.
void ReleaseAll(State& s) {
    for (auto& b : s.buttons)
        if (b.held || b.pressed) {
            b.released = true;
            b.pressed = false;
        }
    s.axes.fill(0.0f);
}

// Stick values past the dead zone, rescaled so that the edge of the zone reads 0 and a full push 1.
float OutsideDeadZone(float v) {
    const float m = std::abs(v);
    if (m <= Gamepad::kStickDeadZone) return 0.0f;
    // With a zone of 0.2, for example, -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5.
    return std::copysign(
        std::min(1.0f, (m - Gamepad::kStickDeadZone) / (1.0f - Gamepad::kStickDeadZone)), v);
}

} // namespace

bool Gamepad::connected() {
    return S().pads > 0;
}
const std::string& Gamepad::name() {
    return S().name;
}
bool Gamepad::connectedThisFrame() {
    return S().connectedNow;
}
bool Gamepad::disconnectedThisFrame() {
    return S().disconnectedNow;
}
int Gamepad::pressCount() {
    return S().presses;
}

bool Gamepad::GetButton(PadButton b) {
    if (b == PadButton::Count) return false;
    const Edge& e = S().buttons[static_cast<size_t>(b)];
    // Including down makes a quick tap read as held for its one frame, although held is already
    // false by then.
    return (e.held || e.down) && !e.consumed;
}
bool Gamepad::GetButtonDown(PadButton b) {
    if (b == PadButton::Count) return false;
    const Edge& e = S().buttons[static_cast<size_t>(b)];
    return e.down && !e.consumed;
}

// Hides the button from GetButton and GetButtonDown until a frame begins with it neither held nor
// newly down. GetButtonUp still reports the release.
void Gamepad::Consume(PadButton b) {
    if (b != PadButton::Count) S().buttons[static_cast<size_t>(b)].consumed = true;
}
bool Gamepad::GetButtonUp(PadButton b) {
    return b != PadButton::Count && S().buttons[static_cast<size_t>(b)].up;
}

float Gamepad::GetAxis(PadAxis a) {
    if (a == PadAxis::Count) return 0.0f;
    const float v = S().axes[static_cast<size_t>(a)];
    switch (a) {
    case PadAxis::LeftTrigger:
    case PadAxis::RightTrigger:
        return std::clamp(v, 0.0f, 1.0f);
    case PadAxis::LeftY:
    case PadAxis::RightY:
        // The devices count down as positive; the game counts up.
        return -OutsideDeadZone(v);
    default:
        return OutsideDeadZone(v);
    }
}

bool Gamepad::GetTriggerDown(PadAxis trigger) {
    if (trigger == PadAxis::LeftTrigger) return S().triggerDown[0];
    if (trigger == PadAxis::RightTrigger) return S().triggerDown[1];
    return false;
}

// Takes the total number of pads, not a change. Losing one of two pads raises no disconnect event;
// only reaching zero does.
void Gamepad::SetConnected(int pads, std::string_view name) {
    State& s = S();
    pads = std::max(0, pads);
    if (pads > s.pads) {
        s.connectedPending = true;
        s.name = std::string(name);
    }
    if (pads == 0 && s.pads > 0) {
        s.disconnectedPending = true;
        // A pad pulled out mid-press must not leave a button held for ever.
        ReleaseAll(s);
    }
    // Stored last, because the checks above compare against the old count.
    s.pads = pads;
}

void Gamepad::SetButton(PadButton b, bool down) {
    if (b == PadButton::Count) return;
    Edge& e = S().buttons[static_cast<size_t>(b)];
    if (down) {
        e.pressed = true;
        ++S().presses;
    } else {
        e.released = true;
    }
}

void Gamepad::SetAxis(PadAxis a, float value) {
    // A NaN would pass through clamp unchanged, so non-finite values are dropped and the last good
    // one stays.
    if (a == PadAxis::Count || !std::isfinite(value)) return;
    S().axes[static_cast<size_t>(a)] = std::clamp(value, -1.0f, 1.0f);
}

void Gamepad::BeginFrame() {
    State& s = S();
    for (Edge& e : s.buttons) {
        // A press and its release between two frames still count as one press this frame.
        e.down = e.pressed && !e.held;
        // A tap from rest has both pressed and released set: down and up are both true this frame,
        // and held is set and then cleared below.
        e.up = e.released && (e.held || e.pressed);
        if (e.pressed) e.held = true;
        if (e.released && !e.pressed) e.held = false;
        if (e.pressed && e.released) e.held = false;
        if (!e.held && !e.down) e.consumed = false;
        e.pressed = e.released = false;
    }
    // Triggers are sampled here, so unlike a button tap, a pull and release between two frames
    // goes unnoticed.
    const float triggers[2] = {GetAxis(PadAxis::LeftTrigger), GetAxis(PadAxis::RightTrigger)};
    for (int i = 0; i < 2; ++i) {
        const bool held = triggers[i] >= kTriggerPressed;
        // True only in the frame the trigger crosses the threshold; it must drop below it before
        // it can count again.
        s.triggerDown[i] = held && !s.triggerHeld[i];
        if (s.triggerDown[i]) ++s.presses;
        s.triggerHeld[i] = held;
    }
    // Moves the pending event into this frame and clears it, so it shows for one frame.
    s.connectedNow = std::exchange(s.connectedPending, false);
    s.disconnectedNow = std::exchange(s.disconnectedPending, false);
}

// Clears pads, buttons, axes and the press count, but leaves the installed driver in place.
void Gamepad::Reset() {
    S() = State();
}

// An unknown name gives Count, which the button queries answer with false and SetButton ignores.
PadButton Gamepad::ButtonNamed(std::string_view name) {
    for (size_t i = 0; i < kButtons; ++i)
        if (kButtonNames[i] == name) return static_cast<PadButton>(i);
    return PadButton::Count;
}

PadAxis Gamepad::AxisNamed(std::string_view name) {
    for (size_t i = 0; i < kAxes; ++i)
        if (kAxisNames[i] == name) return static_cast<PadAxis>(i);
    return PadAxis::Count;
}

// The pointer is not owned, so the driver must outlive its use here. Passing nullptr brings back
// the direct driver.
void PadDriver::Install(PadDriver* driver) {
    g_driver = driver;
}

PadDriver& PadDriver::Current() {
    static DirectDriver direct;
    return g_driver ? *g_driver : direct;
}

} // namespace engine
