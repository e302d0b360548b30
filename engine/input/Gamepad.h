#pragma once
#include <string>
#include <string_view>

namespace engine {

// The buttons and axes of a game controller laid out as the common twin-stick pad: A at the
// bottom of the four face buttons, B on the right, X on the left, Y on top.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The game controllers as the game reads them, merged into one pad: whichever is plugged in
// answers. Sticks read -1..1 with y up and a dead zone taken off, triggers 0..1. The backends
// (SDL's game-controller API, the browser's Gamepad API, input scripts) feed it between frames;
// BeginFrame turns the fed presses into this frame's Down/Up answers, as Input does for keys.
class Gamepad {
  public:
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerPressed = 0.5f;

    static bool connected();
    static const std::string& name();
    // A pad was plugged in / the last one was pulled out since the previous frame.
    static bool connectedThisFrame();
    static bool disconnectedThisFrame();
    // Pressed buttons since the game started, for the run report.
    static int pressCount();

    static bool GetButton(PadButton b);
    static bool GetButtonDown(PadButton b);
    static bool GetButtonUp(PadButton b);
    static float GetAxis(PadAxis a);
    // The press of `b` was taken by something else (a menu): until released it reads as up.
    static void Consume(PadButton b);
    // A trigger pulled past kTriggerPressed counts as a button.
    static bool GetTriggerDown(PadAxis trigger);

    // Feeding, with the count of pads plugged in after the change.
    static void SetConnected(int pads, std::string_view name);
    static void SetButton(PadButton b, bool down);
    // Raw -1..1 (sticks, y down as the devices give it) or 0..1 (triggers).
    static void SetAxis(PadAxis a, float value);

    static void BeginFrame();
    static void Reset();

    // Names for scripts and logs: "a", "b", ..., "start", "leftstick", "dpup"; "leftx", "lefty",
    // "rightx", "righty", "lefttrigger", "righttrigger". Count when unknown.
    static PadButton ButtonNamed(std::string_view name);
    static PadAxis AxisNamed(std::string_view name);
};

// Where an input script's `pad` lines go. Without one installed they feed Gamepad directly; the
// desktop installs one that drives a virtual device through the system's controller layer, so a
// script exercises the same path as a real pad.
class PadDriver {
  public:
    virtual ~PadDriver() = default;
    virtual void Attach() = 0;
    virtual void Detach() = 0;
    virtual void SetButton(PadButton b, bool down) = 0;
    virtual void SetAxis(PadAxis a, float value) = 0;

    static void Install(PadDriver* driver);
    static PadDriver& Current();
};

} // namespace engine
