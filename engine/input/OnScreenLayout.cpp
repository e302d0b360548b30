#include "engine/input/OnScreenLayout.h"

namespace engine {

namespace {

ScreenButton Make(std::string name, ScreenRect rect, ScreenButtonAction action,
                  std::string input = {}, int mouseButton = 0) {
    ScreenButton b;
    b.name = std::move(name);
    b.rect = rect;
    b.action = action;
    b.input = std::move(input);
    b.mouseButton = mouseButton;
    return b;
}

} // namespace

OnScreenLayout OnScreenLayout::Default() {
    using A = ScreenButtonAction;
    OnScreenLayout l;
    // The right thumb's corner: jump lowest, the block hands above it, flight beside pick, clear
    // of the hotbar along the bottom edge. The menus sit near the top corners, out of the way of
    // both thumbs and below the strip along the top edge that a game keeps for its banners and
    // counters.
    l.buttons = {
        Make("Jump", {0.87f, 0.05f, 0.11f, 0.18f}, A::Button, "Jump"),
        Make("FlyUp", {0.75f, 0.24f, 0.10f, 0.15f}, A::None),
        Make("FlyDown", {0.75f, 0.05f, 0.10f, 0.15f}, A::None),
        Make("Break", {0.87f, 0.45f, 0.11f, 0.15f}, A::MouseButton, {}, 0),
        Make("Place", {0.75f, 0.45f, 0.10f, 0.15f}, A::MouseButton, {}, 1),
        Make("Pick", {0.87f, 0.63f, 0.11f, 0.12f}, A::MouseButton, {}, 2),
        Make("Fly", {0.75f, 0.63f, 0.10f, 0.12f}, A::None),
        Make("Inventory", {0.90f, 0.77f, 0.08f, 0.11f}, A::Key, "e"),
        Make("Pause", {0.02f, 0.77f, 0.07f, 0.11f}, A::Key, "escape"),
    };
    return l;
}

ScreenButton* OnScreenLayout::Find(const std::string& buttonName) {
    for (auto& b : buttons)
        if (b.name == buttonName) return &b;
    return nullptr;
}

} // namespace engine
