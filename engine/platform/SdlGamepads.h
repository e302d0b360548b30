#pragma once
#include <map>
#include <memory>

#include <SDL2/SDL.h>

#include "engine/input/Gamepad.h"

namespace engine {

// Game controllers through SDL's game-controller API, fed into engine::Gamepad. Pads plugged in
// or pulled out while the game runs are opened and closed as SDL reports them. While open it
// also stands behind input scripts' `pad` lines: they drive a virtual controller that SDL treats
// like a real one.
class SdlGamepads {
  public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // False (and logged) when SDL has no controller support here; the game runs without pads.
    // A window on a desktop reads its pads only while it has the focus, as players expect of a
    // game they switched away from; without a display (the offscreen driver, a run without a
    // window) nothing ever has the focus, so `inBackground` reads them all the same.
    bool Open(bool inBackground);
    void Close();
    bool isOpen() const { return open_; }

    // Takes the controller events among the window's; true when `e` was one.
    bool HandleEvent(const SDL_Event& e);
    // For runs without a window: drains SDL's queue, keeping only the controller events.
    void Pump();

  private:
    class VirtualDriver;

    void Added(int deviceIndex);
    void Removed(SDL_JoystickID id);

    bool open_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::unique_ptr<VirtualDriver> virtual_;
};

} // namespace engine
