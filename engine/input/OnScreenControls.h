#pragma once
#include "engine/core/Behaviour.h"
#include "engine/input/OnScreenLayout.h"

namespace engine {

// The scene's on-screen controls: while enabled, its layout is the one VirtualControls reads the
// touches against. The scene configures the layout (and binds buttons to their objects) before
// the component wakes; drawing the controls is up to the user interface.
class OnScreenControls : public Behaviour {
  public:
    // When the user interface draws the controls: on a desktop they would only hide the view
    // until a finger shows that the screen is a touch screen.
    enum class Show { Always, AfterFirstTouch, Never };

    // The stick and the look area, and no buttons until the scene gives it its own.
    OnScreenLayout layout;
    Show show = Show::AfterFirstTouch;

    // The enabled controls whose layout is installed, or nullptr.
    static OnScreenControls* Current();

    // Takes `l` in place of the layout, arranged for the screen as it is.
    void SetLayout(OnScreenLayout l);

    void OnEnable() override;
    // Keeps the buttons to their places on the screen as it is (a turned phone, a resize).
    void Update() override;
    void OnDisable() override;
    const char* TypeName() const override { return "OnScreenControls"; }
};

} // namespace engine
