#include "engine/platform/SdlPlatform.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/platform/GlDriverResidency.h"

namespace engine {

std::unique_ptr<Platform> CreateDesktopPlatform() {
    return std::make_unique<SdlPlatform>();
}

std::string EngineKeyName(SDL_Scancode position) {
    // A phone's back gesture arrives as this key; the game treats it as Escape, as players
    // expect back to open and close the menus.
    if (position == SDL_SCANCODE_AC_BACK) return "escape";
    // By where the key sits, under its name on a US keyboard: the walking keys and the digit
    // row are under the same fingers whatever the layout (Z Q S D on a French keyboard), as in
    // the browser build.
    std::string name = SDL_GetScancodeName(position);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

SdlPlatform::~SdlPlatform() {
    Close();
}

bool SdlPlatform::Open(const WindowConfig& config, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        Close();
        return false;
    };
    if (window_) return true;
    // Mesa can run the GL driver on a thread of its own, which takes the driver's vertex work
    // off the game's frame; a choice the user made in the environment stays.
    setenv("mesa_glthread", "true", 0);
    TuneAllocatorForGraphics();
    // Touches stay touches: the game reads them as such and must not see them twice as clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail("cannot start the video system");
    sdlStarted_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Nothing draws with a stencil, and a software driver would clear one every frame.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    int w = std::clamp(config.width, 16, 16384);
    int h = std::clamp(config.height, 16, 16384);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               w, h, flags);
    if (!window_) return fail("cannot create the window");
    fullscreen_ = config.fullscreen;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail("cannot create an OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(window_, context_) != 0) return fail("cannot use the OpenGL context");
    KeepGlDriverLoadedForLeakCheck();
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::string_view(driver) == "offscreen";
    gamepads_.Open(offscreen_);
    SetVsync(config.vsync);
    closeRequested_ = false;
    return true;
}

void SdlPlatform::Close() {
    gamepads_.Close();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
    heldKeys_.clear();
    fingers_.clear();
}

glm::ivec2 SdlPlatform::drawableSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::vec2 SdlPlatform::ToPixels(int windowX, int windowY) const {
    if (!window_) return {0, 0};
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    glm::ivec2 d = drawableSize();
    float sx = ww > 0 ? static_cast<float>(d.x) / ww : 1.0f;
    float sy = wh > 0 ? static_cast<float>(d.y) / wh : 1.0f;
    // SDL counts rows from the top; the engine from the bottom.
    return {windowX * sx, static_cast<float>(d.y) - windowY * sy};
}

int SdlPlatform::FingerSlot(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free id, as fingers are numbered on phones.
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == slot; }))
        ++slot;
    fingers_[id] = slot;
    return slot;
}

void SdlPlatform::ReleaseEverything() {
    // Keys held when the window loses focus would otherwise stay down for ever.
    for (const auto& k : heldKeys_) Input::SetKey(k, false);
    heldKeys_.clear();
    for (int b = 0; b < 3; ++b)
        if (heldButtons_[b]) Input::SetMouseButton(b, false);
    std::fill(std::begin(heldButtons_), std::end(heldButtons_), false);
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    if (gamepads_.HandleEvent(e)) return;
    switch (e.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break;
        std::string name = EngineKeyName(e.key.keysym.scancode);
        if (name.empty()) break;
        bool down = e.type == SDL_KEYDOWN;
        Input::SetKey(name, down);
        if (down)
            heldKeys_.insert(name);
        else
            heldKeys_.erase(name);
        if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) SetFullscreen(!fullscreen_);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                : e.button.button == SDL_BUTTON_RIGHT  ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        if (b < 0) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Input::SetMouseButton(b, down);
        heldButtons_[b] = down;
        Input::SetMousePosition(ToPixels(e.button.x, e.button.y));
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        glm::vec2 to = ToPixels(e.motion.x, e.motion.y);
        glm::vec2 from = ToPixels(e.motion.x - e.motion.xrel, e.motion.y - e.motion.yrel);
        Input::MoveMouse(to - from);
        Input::SetMousePosition(to);
        break;
    }
    case SDL_MOUSEWHEEL: {
        float dy = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        if (dy != 0.0f) Input::AddScroll(dy);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        glm::ivec2 d = drawableSize();
        glm::vec2 pos{e.tfinger.x * static_cast<float>(d.x),
                      (1.0f - e.tfinger.y) * static_cast<float>(d.y)};
        int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break; // a finger that went down before the window saw it
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::TouchEvent(slot, phase, pos);
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        break;
    }
    default:
        break;
    }
}

void SdlPlatform::PumpEvents() {
    if (!sdlStarted_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // The on-screen controls are laid out in fractions of the screen.
    const glm::ivec2 size = drawableSize();
    if (size.x > 0 && size.y > 0) Input::SetScreenSize(glm::vec2(size));
    const bool locked = Cursor::lockState == CursorLockMode::Locked;
    if (window_ && locked != cursorLocked_) {
        SetRelativeMouse(locked);
        cursorLocked_ = locked;
    }
    if (window_ && Cursor::visible != cursorVisible_) {
        SDL_ShowCursor(Cursor::visible ? SDL_ENABLE : SDL_DISABLE);
        cursorVisible_ = Cursor::visible;
    }
}

void SdlPlatform::Present() {
    if (!window_) return;
    // Without a display the swap shows nothing and need not wait for the picture, so the
    // driver's work would spill into later frames; finishing here keeps each frame's cost in
    // that frame, as a real swap does.
    if (offscreen_) glFinish();
    SDL_GL_SwapWindow(window_);
}

void SdlPlatform::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window: cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

bool SdlPlatform::SetVsync(bool on) {
    if (!context_) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display there is no refresh to wait for, whatever the driver says.
    const bool hasDisplay = !(driver && std::string_view(driver) == "offscreen");
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        Log::Info("Window: the driver keeps its own swap interval ({})", SDL_GetError());
        vsync_ = hasDisplay && SDL_GL_GetSwapInterval() != 0;
        return false;
    }
    vsync_ = on && hasDisplay;
    return vsync_ == on;
}

void SdlPlatform::SetRelativeMouse(bool on) {
    if (sdlStarted_) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::SetScreenSleep(bool allowed) {
    if (!sdlStarted_) return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

double SdlPlatform::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SdlPlatform::SleepFor(double seconds) {
    if (seconds <= 0.0) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::string SdlPlatform::backendName() const {
    const char* driver = sdlStarted_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return std::string("sdl2/") + (driver ? driver : "none");
}

} // namespace engine
