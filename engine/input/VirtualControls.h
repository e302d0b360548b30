#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

struct OnScreenLayout;
class ScreenPointerRouter;

// The controls the game reads, by name, whatever the device: virtual axes ("Horizontal",
// "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"), the virtual button "Jump", keys and
// mouse buttons 0 to 2. On a desktop they come from the keyboard and mouse (W A S D and the
// arrows, mouse motion, the wheel, space); on a touch screen also from the installed on-screen
// layout (an analog stick, a look drag area, buttons). An axis held by an input script
// (`axis NAME VALUE`) overrides everything else for that axis.
//
// Look axes are in mouse pixels x kMouseAxisPerPixel, so a look multiplier of about 7 turns the
// view 0.14 degrees per pixel. Inside a physics step they are handed out so that no motion is
// lost or counted twice whatever the frame rate: the first step of a frame gets all the motion
// since the previous step (frames that ran no step included), later steps of the same frame get
// none. Outside physics steps they read this frame's motion.
class VirtualControls {
  public:
    static constexpr float kMouseAxisPerPixel = 0.02f;

    // 0 for an unknown name (logged once per name).
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The on-screen layout the touches are read against; the layout must stay alive while
    // installed. Installing another releases every on-screen press of the old one.
    static void Install(OnScreenLayout* layout);
    // Removes `layout` if it is the installed one.
    static void Uninstall(const OnScreenLayout* layout);
    static const OnScreenLayout* installed();

    // For drawing the controls: the stick's centre (pixels) and deflection (length up to 1).
    static bool stickActive();
    static glm::vec2 stickOrigin();
    static glm::vec2 stickDeflection();
    // Whether the on-screen button of that name is held by a finger now.
    static bool ScreenButtonHeld(std::string_view name);

    // Requests to the window (engine::Cursor): locked keeps the pointer in the window and
    // reports only motion; the window applies them when it next pumps its events.
    static void SetCursorLocked(bool locked);
    static void SetCursorVisible(bool visible);
    static bool cursorLocked();
    static bool cursorVisible();

    // The user interface, which takes the fingers and clicks that land on its elements first;
    // it lives as long as the program. nullptr for none.
    static void SetPointerRouter(ScreenPointerRouter* router);
    // This frame's press of mouse button 0 went to the user interface; the mouse-button answers
    // above leave it out, and so must any reader of the raw input.
    static bool MouseTakenByInterface();

    // Called by Input::BeginFrame once this frame's raw input is in.
    static void BeginFrame();
    static void Reset();
};

} // namespace engine
