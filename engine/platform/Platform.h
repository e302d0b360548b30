#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// What the game asks of a window when it opens one.
struct WindowConfig {
    std::string title = "Blockvale";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

// The narrow seam between the engine and the system it runs on: one window with an OpenGL 3.3
// core context, the event pump that feeds engine::Input, and a clock. Everything above it (the
// renderer, the frame loop) talks to this interface only, so another backend can take its place.
class Platform {
  public:
    virtual ~Platform() = default;

    // Opens the window and makes its GL context current. On failure `error` says why and the
    // platform stays closed.
    virtual bool Open(const WindowConfig& config, std::string* error) = 0;
    virtual void Close() = 0;
    virtual bool isOpen() const = 0;

    // Drains the system's events into engine::Input. Handles the platform's own keys (F11).
    virtual void PumpEvents() = 0;
    // The user closed the window (or the system asked the program to end).
    virtual bool closeRequested() const = 0;

    // Shows the frame drawn into the back buffer.
    virtual void Present() = 0;

    // Size of the GL drawable in pixels (differs from the window size on high-density screens).
    virtual glm::ivec2 drawableSize() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // False when the driver refused the swap interval.
    virtual bool SetVsync(bool on) = 0;
    // True while presenting waits for the display's refresh (never without a display).
    virtual bool vsync() const = 0;
    // Hides the pointer and reports only relative motion while on (mouse look).
    virtual void SetRelativeMouse(bool on) = 0;
    // Whether the system may blank the screen or sleep while the game runs.
    virtual void SetScreenSleep(bool allowed) = 0;

    // Seconds on a monotonic clock.
    virtual double Now() const = 0;
    virtual void SleepFor(double seconds) = 0;

    // A short name for logs and the run report, e.g. "sdl2/x11".
    virtual std::string backendName() const = 0;
};

// The desktop backend (SDL2).
std::unique_ptr<Platform> CreateDesktopPlatform();

} // namespace engine
