#pragma once
#include <optional>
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

// Where a button stands in interface units (ScreenUnits.h): its bottom-left corner `offset`
// from the `anchor` point of the screen (0 0 the bottom-left corner, 1 1 the top-right), so
// that it keeps a thumb's size and its distance from the edges on any screen.
struct UnitPlace {
    glm::vec2 anchor{0.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
};

struct ScreenButton {
    std::string name;  // for logs, and drawn on the button unless it has a label
    std::string label; // drawn on the button when set
    ScreenRect rect;   // what touches are read against; Arrange keeps it to `place`
    std::optional<UnitPlace> place;
    ScreenButtonAction action = ScreenButtonAction::None;
    std::string input; // the button or key name
    int mouseButton = 0;
    // Optional: the scene object the button stands on. While it is inactive the button is hidden
    // and cannot be pressed. Its PointerHandler components hear the presses and releases, and
    // `method`, when set, is called by name on its behaviours at each press.
    Ref<SceneObject> target;
    std::string method;
    // Optional: shown only while this object is active too (the action buttons go while a menu
    // or a panel covers the game).
    Ref<SceneObject> shownWith;

    bool Shown() const {
        if (target != nullptr) {
            SceneObject* o = target.Get();
            if (!o || !o->activeInHierarchy()) return false;
        }
        if (shownWith != nullptr) {
            SceneObject* o = shownWith.Get();
            if (!o || !o->activeInHierarchy()) return false;
        }
        return true;
    }
    const std::string& Caption() const { return label.empty() ? name : label; }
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
    // The thumb this far from where it landed, in stick radii, runs (the ring's rim is 1).
    float runPastRim = 1.3f;
    std::vector<ScreenButton> buttons;

    // A tap lifts within this long and this close to where it landed (a share of the screen's
    // short side); anything else is a drag or a hold.
    static constexpr double kTapSeconds = 0.3;
    static constexpr float kTapSlop = 0.03f;

    // Places every button that has a UnitPlace on a screen of `screen` pixels with units of
    // `unitPixels` pixels.
    void Arrange(glm::vec2 screen, float unitPixels);
    // The button of that name, or nullptr.
    ScreenButton* Find(const std::string& buttonName);
};

} // namespace engine
