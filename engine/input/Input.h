#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f}; // pixels, y up from the bottom of the screen
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Input as the behaviours read it, for the current frame. Keys are named in lower case
// ("w", "space", "left shift", "escape", "up", "f11"). The backends (the window's event pump, the
// input script, tests) feed it between frames; BeginFrame turns this frame's presses and releases
// into the Down/Up answers.
class Input {
  public:
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // Some key went down this frame.
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseDelta();
    static float mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    // The size of the screen in pixels (1280 x 720 until a window says otherwise).
    static glm::vec2 screenSize();
    // A held virtual axis (set by a script or the touch layer); 0 when nothing holds it.
    static float GetHeldAxis(std::string_view name);
    static bool HasHeldAxis(std::string_view name);

    // Feeding.
    static void SetKey(std::string_view key, bool down);
    static void SetMouseButton(int button, bool down);
    static void MoveMouse(glm::vec2 delta);
    static void SetMousePosition(glm::vec2 position);
    static void AddScroll(float dy);
    static void TouchEvent(int fingerId, TouchPhase phase, glm::vec2 position);
    static void HoldAxis(std::string_view name, float value);
    static void SetScreenSize(glm::vec2 pixels);

    // Starts a frame: presses and releases fed since the last call become this frame's
    // Down/Up, deltas start from zero again, ended touches go away; then the virtual controls
    // read the frame's input.
    static void BeginFrame();
    static void Reset();
};

} // namespace engine
