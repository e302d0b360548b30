#pragma once

namespace engine {

// Something drawn over the game that takes fingers and clicks before the on-screen controls do
// (the user interface). The controls ask it first each frame; a finger it owns neither moves the
// stick nor turns the view.
class ScreenPointerRouter {
  public:
    virtual ~ScreenPointerRouter() = default;
    // Reads this frame's touches and mouse buttons; called once per frame before the controls
    // read theirs.
    virtual void BeginFrame() = 0;
    virtual bool OwnsTouch(int fingerId) const = 0;
    // The press of mouse button 0 going on now (or that went down and up this frame) landed on
    // something of its own.
    virtual bool OwnsMouse() const { return false; }
};

} // namespace engine
