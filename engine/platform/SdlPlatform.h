#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <SDL2/SDL.h>

#include "engine/platform/Platform.h"
#include "engine/platform/SdlGamepads.h"

namespace engine {

// The desktop window through SDL2: an OpenGL 3.3 core context, resizing, a fullscreen toggle on
// F11, vsync, the event pump and the game controllers. Positions reach engine::Input in drawable
// pixels with y up from the bottom, as the cameras expect them. Works under
// SDL_VIDEODRIVER=offscreen for rendering without a display.
class SdlPlatform : public Platform {
  public:
    SdlPlatform() = default;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Open(const WindowConfig& config, std::string* error) override;
    void Close() override;
    bool isOpen() const override { return window_ != nullptr; }

    // Also applies engine::Cursor's lock and visibility when the game changed them.
    void PumpEvents() override;
    bool closeRequested() const override { return closeRequested_; }
    void Present() override;

    glm::ivec2 drawableSize() const override;
    void SetFullscreen(bool on) override;
    bool fullscreen() const override { return fullscreen_; }
    bool SetVsync(bool on) override;
    bool vsync() const override { return vsync_; }
    void SetRelativeMouse(bool on) override;
    void SetScreenSleep(bool allowed) override;

    double Now() const override;
    void SleepFor(double seconds) override;
    std::string backendName() const override;

    // Turns one SDL event into engine::Input calls; public so the mapping can be tested with
    // synthetic events.
    void HandleEvent(const SDL_Event& e);

  private:
    glm::vec2 ToPixels(int windowX, int windowY) const;
    int FingerSlot(SDL_FingerID id, bool allocate);
    void ReleaseEverything();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool offscreen_ = false; // SDL's offscreen driver: no display, nothing shown
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    std::set<std::string> heldKeys_;
    bool heldButtons_[3] = {false, false, false};
    std::map<SDL_FingerID, int> fingers_;
    SdlGamepads gamepads_;
};

// The engine's name for the key at an SDL key position: SDL's name for that position (a US
// keyboard's) in lower case ("left shift", "space", "f11", "w"); empty for positions SDL has no
// name for. A phone's back key is "escape".
std::string EngineKeyName(SDL_Scancode position);

} // namespace engine
