#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A rectangle in fractions of the screen: x from the left edge, y up from the bottom edge, so a
// layout fits any resolution and either density.
struct ScreenRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    bool Contains(glm::vec2 pixel, glm::vec2 screen) const {
        if (screen.x <= 0.0f || screen.y <= 0.0f) return false;
        const glm::vec2 f = pixel / screen;
        return f.x >= x && f.x < x + width && f.y >= y && f.y < y + height;
    }
};

// What holding an on-screen button stands for.
enum class ScreenButtonAction {
    None,        // only its target hears of it
    Button,      // a named virtual button ("Jump")
    Key,         // a key by its lower-case name ("e", "escape")
    MouseButton, // mouse button 0, 1 or 2
};

struct ScreenButton {
    std::string name; // for the drawing and for logs
    ScreenRect rect;
    ScreenButtonAction action = ScreenButtonAction::None;
    std::string input; // the button or key name
    int mouseButton = 0;
    // Optional: the scene object the button stands on. While it is inactive the button is hidden
    // and cannot be pressed. Its PointerHandler components hear the presses and releases, and
    // `method`, when set, is called by name on its behaviours at each press.
    Ref<SceneObject> target;
    std::string method;
};

// The on-screen controls of a touch screen: an analog stick that appears where the thumb lands
// in `stickZone`, a drag area that turns the view, and buttons. A touch that begins on a visible
// button belongs to that button; buttons listed first win where they overlap.
struct OnScreenLayout {
    ScreenRect stickZone{0.0f, 0.0f, 1.0f / 3.0f, 1.0f};
    // How far the thumb moves for full deflection, as a fraction of the screen height.
    float stickRadius = 0.12f;
    ScreenRect lookZone{0.5f, 0.0f, 0.5f, 1.0f};
    // Touch pixels to mouse pixels: a drag turns the view as a mouse move of this many times its
    // length would.
    float touchLookScale = 1.0f;
    std::vector<ScreenButton> buttons;

    // Jump, break, place, pick, fly, fly up, fly down, inventory and pause for a landscape phone.
    // Fly, fly up and fly down come without targets; the scene binds them.
    static OnScreenLayout Default();
    // The button of that name, or nullptr.
    ScreenButton* Find(const std::string& buttonName);
};

} // namespace engine
