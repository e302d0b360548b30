#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks a panel that takes the screen from the game behind it (a menu, a dialogue, a full-screen
// ad): while it shows, the pointer is free for its buttons and the player's hands and feet rest.
// It shows while its object is active and, when that object is a canvas, while the canvas is
// enabled, so panels switched either way are both seen.
class ModalPanel : public Component {
  public:
    // The world behind waits too (nothing moves by itself), for panels behind which the player
    // could not see it coming.
    bool pausesWorld = false;

    bool showing() const;
    // Whether any panel shows now, in any scene kept alive.
    static bool AnyShowing();
    static bool AnyPausingWorld();

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "ModalPanel"; }
};

} // namespace engine
