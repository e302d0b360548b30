#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include <emscripten/html5.h>

#include "engine/platform/Platform.h"
#include "engine/platform/WebGamepads.h"

namespace engine {

// The browser backend: a WebGL 2 context on the page's canvas, and the page's keys, mouse and
// touches through Emscripten's HTML5 events. Positions reach engine::Input in drawable pixels
// with y up from the bottom, as on the desktop. The browser paces the frames (one per display
// refresh), so presenting is returning to it and there is nothing to sleep.
class WebPlatform : public Platform {
  public:
    WebPlatform() = default;
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool Open(const WindowConfig& config, std::string* error) override;
    void Close() override;
    bool isOpen() const override { return context_ > 0; }

    void PumpEvents() override;
    bool closeRequested() const override { return false; }
    void Present() override {}

    glm::ivec2 drawableSize() const override { return drawable_; }
    void SetFullscreen(bool on) override;
    bool fullscreen() const override;
    bool SetVsync(bool on) override { return on; }
    bool vsync() const override { return true; }
    void SetRelativeMouse(bool on) override;
    void SetScreenSleep(bool allowed) override;

    double Now() const override;
    void SleepFor(double) override {}
    std::string backendName() const override { return "web/webgl2"; }

    // Called when the page goes out of sight (another tab or app, the phone locked, the page
    // closing): the last moment that is sure to come, so what must be kept is written then.
    std::function<void()> onHidden;

    // The page's canvas, as a CSS selector.
    static constexpr const char* kCanvas = "#canvas";
    // Phones report three or more device pixels per CSS pixel; beyond two the blocky world looks
    // the same and the fill cost grows with the square.
    static constexpr double kMaxPixelRatio = 2.0;

  private:
    WebGamepads gamepads_;
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* e, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL OnContextLost(int type, const void* reserved, void* self);

    void UpdateCanvasSize();
    // From CSS pixels relative to the canvas to drawable pixels counted from the bottom.
    glm::vec2 ToPixels(double cssX, double cssY) const;
    int FingerSlot(long id, bool allocate);
    void ReleaseEverything();
    void RegisterCallbacks(bool on);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    glm::ivec2 drawable_{0, 0};
    glm::dvec2 cssSize_{1, 1};
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    std::set<std::string> heldKeys_;
    bool heldButtons_[3] = {false, false, false};
    struct Finger {
        int slot = 0;
        glm::vec2 position{0.0f};
    };
    std::map<long, Finger> fingers_;
};

} // namespace engine
