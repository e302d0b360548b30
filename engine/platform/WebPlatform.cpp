#include "engine/platform/WebPlatform.h"

#include <algorithm>
#include <cmath>

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/platform/WebKeyNames.h"
#include "engine/render/RenderScale.h"

namespace engine {

WebPlatform::~WebPlatform() {
    Close();
}

bool WebPlatform::Open(const WindowConfig&, std::string* error) {
    if (context_ > 0) return true;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    // The renderer resolves its own edges; the browser's multisampling would only cost fill.
    attrs.antialias = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attrs.failIfMajorPerformanceCaveat = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
        if (error) *error = "the browser offers no WebGL 2 context";
        context_ = 0;
        return false;
    }
    if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        if (error) *error = "cannot use the WebGL 2 context";
        Close();
        return false;
    }
    touchDevice_ = TouchDevice();
    UpdateCanvasSize();
    RegisterCallbacks(true);
    return true;
}

void WebPlatform::Close() {
    if (context_ <= 0) return;
    RegisterCallbacks(false);
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
    heldKeys_.clear();
    fingers_.clear();
}

void WebPlatform::RegisterCallbacks(bool on) {
    void* self = on ? this : nullptr;
    const auto* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // Keys go to the window, so they count wherever the page has the focus.
    emscripten_set_keydown_callback(win, self, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(win, self, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, on ? OnMouse : nullptr);
    // Releases and moves outside the canvas still end a drag.
    emscripten_set_mouseup_callback(win, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(win, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_wheel_callback(kCanvas, self, EM_TRUE, on ? OnWheel : nullptr);
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_blur_callback(win, self, EM_TRUE, on ? OnBlur : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? OnVisibility : nullptr);
    emscripten_set_webglcontextlost_callback(kCanvas, self, EM_TRUE, on ? OnContextLost : nullptr);
}

void WebPlatform::UpdateCanvasSize() {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
    cssSize_ = {std::max(cssW, 1.0), std::max(cssH, 1.0)};
    const double most = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const double ratio = most * CanvasShare(cssSize_.x * cssSize_.y, most);
    const glm::ivec2 want{std::max(1, static_cast<int>(std::lround(cssW * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssH * ratio)))};
    if (want == drawable_) return;
    emscripten_set_canvas_element_size(kCanvas, want.x, want.y);
    drawable_ = want;
}

double WebPlatform::CanvasShare(double cssPixels, double mostRatio) {
    const float c = RenderScale::choice;
    double share = 0.0;
    if (c > 0.0f && std::isfinite(c)) {
        share = std::clamp(static_cast<double>(c), double(RenderScale::kMin),
                           double(RenderScale::kMax));
    } else {
        // The browser's own drawing costs by the pixel: a phone gets about as many as its screen
        // has CSS pixels, never fewer (the text would blur).
        const double ratio = std::sqrt(kAutoPixels / std::max(cssPixels, 1.0));
        share = std::clamp(ratio, 1.0, mostRatio) / mostRatio;
    }
    RenderScale::inUse = static_cast<float>(share);
    return share;
}

glm::vec2 WebPlatform::ToPixels(double cssX, double cssY) const {
    const double sx = drawable_.x / cssSize_.x;
    const double sy = drawable_.y / cssSize_.y;
    return {static_cast<float>(cssX * sx), static_cast<float>(drawable_.y - cssY * sy)};
}

int WebPlatform::FingerSlot(long id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second.slot;
    if (!allocate) return -1;
    // The lowest free id, as fingers are numbered on phones.
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second.slot == slot; }))
        ++slot;
    fingers_[id].slot = slot;
    return slot;
}

void WebPlatform::ReleaseEverything() {
    // What was held when the page lost the focus would otherwise stay down for ever.
    for (const auto& k : heldKeys_) Input::SetKey(k, false);
    heldKeys_.clear();
    for (int b = 0; b < 3; ++b)
        if (heldButtons_[b]) Input::SetMouseButton(b, false);
    std::fill(std::begin(heldButtons_), std::end(heldButtons_), false);
    // Fingers too: the page sees no lift of a finger that was down when it lost the focus.
    for (const auto& [id, f] : fingers_)
        Input::TouchEvent(f.slot, TouchPhase::Canceled, f.position);
    fingers_.clear();
}

EM_BOOL WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    const std::string name = WebKeyName(e->code);
    if (name.empty()) return EM_FALSE; // the browser's own keys keep working
    if (e->repeat) return EM_TRUE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    Input::SetKey(name, down);
    if (down)
        p->heldKeys_.insert(name);
    else
        p->heldKeys_.erase(name);
    if (down && name == "f11") p->SetFullscreen(!p->fullscreen());
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    // The canvas fills the page from its top left corner, so page coordinates are the canvas's;
    // releases and moves reach the window, whose events name other targets.
    glm::vec2 pos = p->ToPixels(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        const double sx = p->drawable_.x / p->cssSize_.x;
        const double sy = p->drawable_.y / p->cssSize_.y;
        Input::MoveMouse(
            {static_cast<float>(e->movementX * sx), static_cast<float>(-e->movementY * sy)});
        Input::SetMousePosition(pos);
        return EM_FALSE;
    }
    const int b = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    if (b < 0) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down && p->wantPointerLock_ && !p->touchDevice_) p->RequestPointerLock();
    if (!down && !p->heldButtons_[b]) return EM_FALSE;
    Input::SetMouseButton(b, down);
    p->heldButtons_[b] = down;
    Input::SetMousePosition(pos);
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    // The browser scrolls down with positive values and in pixels or lines; the engine counts
    // notches up.
    const double notch = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : 1.0;
    const auto dy = static_cast<float>(-e->deltaY / notch);
    if (dy != 0.0f) Input::AddScroll(dy);
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    const bool began = type == EMSCRIPTEN_EVENT_TOUCHSTART;
    const bool ended = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    const TouchPhase phase = began                                  ? TouchPhase::Began
                             : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchPhase::Canceled
                             : ended                                ? TouchPhase::Ended
                                                                    : TouchPhase::Moved;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const int slot = p->FingerSlot(t.identifier, began);
        if (slot < 0) continue; // a finger that went down before the page saw it
        const glm::vec2 pos =
            p->ToPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        Input::TouchEvent(slot, phase, pos);
        if (ended)
            p->fingers_.erase(t.identifier);
        else
            p->fingers_[t.identifier].position = pos;
    }
    // Handled here: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL WebPlatform::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebPlatform*>(self)->ReleaseEverything();
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    if (!e->hidden) return EM_FALSE;
    p->ReleaseEverything();
    if (p->onHidden) p->onHidden();
    return EM_FALSE;
}

EM_BOOL WebPlatform::OnContextLost(int, const void*, void*) {
    Log::Error("Window: the browser took the WebGL context away; reload the page to draw again");
    return EM_TRUE;
}

void WebPlatform::PumpEvents() {
    // Events arrive between frames through the callbacks; here only the page's size, the
    // controllers (which have no events) and the cursor state the game asked for are brought up
    // to date.
    UpdateCanvasSize();
    gamepads_.Poll();
    if (drawable_.x > 0 && drawable_.y > 0) {
        Input::SetScreenSize(glm::vec2(drawable_));
        Input::SetPixelsPerPoint(static_cast<float>(drawable_.x / cssSize_.x));
    }
    const bool locked = Cursor::lockState == CursorLockMode::Locked;
    if (locked != cursorLocked_) {
        SetRelativeMouse(locked);
        cursorLocked_ = locked;
    }
    if (Cursor::visible != cursorVisible_) {
        cursorVisible_ = Cursor::visible;
        EM_ASM({ document.querySelector(UTF8ToString($0)).style.cursor = $1 ? "" : "none"; },
               kCanvas, cursorVisible_);
    }
}

void WebPlatform::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (!on) {
        emscripten_exit_fullscreen();
        return;
    }
    EmscriptenFullscreenStrategy s{};
    s.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
    s.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
    s.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    // Browsers grant full screen only inside a user's input event; deferring waits for one.
    const EMSCRIPTEN_RESULT r = emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &s);
    if (r != EMSCRIPTEN_RESULT_SUCCESS && r != EMSCRIPTEN_RESULT_DEFERRED)
        Log::Warning("Window: the browser refused full screen ({})", static_cast<int>(r));
}

bool WebPlatform::fullscreen() const {
    EmscriptenFullscreenChangeEvent s{};
    return emscripten_get_fullscreen_status(&s) == EMSCRIPTEN_RESULT_SUCCESS && s.isFullscreen;
}

void WebPlatform::SetScreenSleep(bool allowed) {
    // The page's script holds the browser's wake lock (where it has one) and asks for it again
    // whenever the page shows, since the browser drops it with every hide.
    EM_ASM(
        {
            if (Module.setScreenSleep) Module.setScreenSleep($0 ? true : false);
        },
        allowed);
}

void WebPlatform::SetRelativeMouse(bool on) {
    // Browsers lock the pointer only inside a click, so the lock waits for the next one on the
    // canvas (OnMouse); a touch screen has no pointer to lock and never asks.
    wantPointerLock_ = on;
    if (!on) emscripten_exit_pointerlock();
}

void WebPlatform::RequestPointerLock() {
    // A refusal (the player pressed Escape a moment ago, a frame, a policy) comes as a rejected
    // promise or an error event; either is logged and the next click asks again.
    EM_ASM(
        {
            const canvas = document.querySelector(UTF8ToString($0));
            if (!canvas || !canvas.requestPointerLock || document.pointerLockElement == canvas)
                return;
            const refused = function(e) {
                console.log("Mouse: the browser did not lock the pointer (" +
                            (e && e.message ? e.message : "refused") + ")");
            };
            if (!Module.pointerLockWatched) {
                Module.pointerLockWatched = true;
                document.addEventListener("pointerlockerror", refused);
            }
            try {
                const p = canvas.requestPointerLock();
                if (p && p.catch) p.catch(refused);
            } catch (e) {
                refused(e);
            }
        },
        kCanvas);
}

bool WebPlatform::TouchDevice() {
    return EM_ASM_INT({
               return (navigator.maxTouchPoints > 0 &&
                       window.matchMedia("(pointer: coarse)").matches)
                          ? 1
                          : 0;
           }) != 0;
}

double WebPlatform::Now() const {
    return emscripten_get_now() / 1000.0;
}

} // namespace engine
