#include "game/player/TouchButtons.h"

using namespace engine;

namespace game {

namespace {

// Thumb-sized buttons in columns from the right edge and rows from the bottom, in units: 130
// across (49 CSS pixels on a 375-pixel phone) with 30 between them.
constexpr float kSize = 130.0f;
constexpr float kMargin = 30.0f;
constexpr float kPitch = kSize + kMargin;

UnitPlace FromBottomRight(int column, int row) {
    return {{1.0f, 0.0f},
            {-(kMargin + kSize) - static_cast<float>(column) * kPitch,
             kMargin + static_cast<float>(row) * kPitch},
            {kSize, kSize}};
}

UnitPlace FromTop(float anchorX, float x) {
    // Below the strip along the top edge that the banner and the counters keep (a banner's 50
    // points are 133 units on a phone whose short side is 375 points).
    return {{anchorX, 1.0f}, {x, -(150.0f + kSize)}, {kSize, kSize}};
}

ScreenButton Make(std::string name, UnitPlace place, ScreenButtonAction action,
                  std::string input = {}, int mouseButton = 0) {
    ScreenButton b;
    b.name = std::move(name);
    b.place = place;
    b.action = action;
    b.input = std::move(input);
    b.mouseButton = mouseButton;
    return b;
}

} // namespace

OnScreenLayout TouchButtons() {
    using A = ScreenButtonAction;
    OnScreenLayout l;
    // The right thumb's corner: jump lowest, break above it and pick above that, place and fly
    // beside them, and fly up and down a column further in while flying. The menus sit near the
    // top corners, out of the way of both thumbs and below the strip along the top edge that a
    // game keeps for its banners and counters.
    l.buttons = {
        Make("Jump", FromBottomRight(0, 0), A::Button, "Jump"),
        Make("FlyUp", FromBottomRight(2, 2), A::None),
        Make("FlyDown", FromBottomRight(2, 1), A::None),
        Make("Break", FromBottomRight(0, 1), A::MouseButton, {}, 0),
        Make("Place", FromBottomRight(1, 1), A::MouseButton, {}, 1),
        Make("Pick", FromBottomRight(0, 2), A::MouseButton, {}, 2),
        Make("Fly", FromBottomRight(1, 2), A::None),
        Make("Inventory", FromTop(1.0f, -(kMargin + kSize)), A::Key, "e"),
        Make("Pause", FromTop(0.0f, kMargin), A::Key, "escape"),
    };
    // The block inventory, told apart from the collected items' bag.
    l.Find("Inventory")->label = "Blocks";
    l.Arrange({1280.0f, 720.0f}, 0.72f);
    return l;
}

} // namespace game
