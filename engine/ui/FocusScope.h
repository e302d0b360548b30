#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"

namespace engine {

// Marks a panel whose buttons the keyboard and a game controller can walk through (see UiFocus).
// While it is active and on top, the arrow keys, Tab, the D-pad and the left stick move a
// visible focus frame among its active buttons by where they sit on screen; Enter or A presses
// the focused one; Backspace or B runs `onBack`, one page back.
class FocusScope : public Component {
  public:
    EventList onBack;

    void OnEnable() override;
    void OnDisable() override;
    // Whether any scope is active now: without one the focus has nothing to look for, which is
    // most of every frame of play.
    static bool AnyActive();

    const char* TypeName() const override { return "FocusScope"; }
};

} // namespace engine
