#include "engine/input/VirtualControls.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenLayout.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/ScreenPointerRouter.h"

namespace engine {
namespace {

struct ButtonState {
    bool held = false;
    bool down = false; // this frame
    bool up = false;   // this frame
    int finger = -1;
};

enum class Owner { None, Button, Stick, Look };

struct State {
    OnScreenLayout* layout = nullptr;
    std::vector<ButtonState> buttons;

    int stickFinger = -1;
    glm::vec2 stickOrigin{0.0f};
    glm::vec2 stick{0.0f};
    bool stickPastRim = false;
    int lookFinger = -1;
    // A second finger on the look area: two fingers pinch, and a pinch turns nothing until the
    // look finger lifts.
    bool pinching = false;

    // Fingers that may still turn out to be a tap on the open world: landed on no button and
    // on nothing of the user interface, and since then neither moved far nor stayed long.
    struct TapCandidate {
        int finger = -1;
        glm::vec2 landing{0.0f};
        double since = 0.0;
    };
    std::vector<TapCandidate> tapCandidates;
    std::vector<int> lastPresent; // the fingers of the last frame
    bool tapped = false;          // this frame
    glm::vec2 tapAt{0.0f};

    glm::vec2 frameLook{0.0f}; // mouse pixels of this frame
    glm::vec2 carry{0.0f};     // of earlier frames that ran no physics step
    double fixedTimeAtBegin = 0.0;
    bool anyFrame = false;
    bool padRun = false; // a stick was clicked; it lasts until the left stick comes to rest

    std::set<std::string, std::less<>> warned;
};

State& S() {
    static State s;
    return s;
}

// Outside the state, which a reset starts afresh: the router outlives every reset.
ScreenPointerRouter* g_router = nullptr;

void WarnOnce(std::string_view what, std::string_view name) {
    std::string key = std::string(what) + ":" + std::string(name);
    if (S().warned.insert(key).second)
        Log::Warning("Controls: there is no {} named \"{}\"; it reads as not in use", what, name);
}

bool Visible(const ScreenButton& b) {
    return b.Shown();
}

void Press(size_t i) {
    ButtonState& st = S().buttons[i];
    st.held = st.down = true;
    const ScreenButton& b = S().layout->buttons[i];
    if (SceneObject* o = b.target.Get()) {
        for (PointerHandler* h : o->GetComponents<PointerHandler>()) h->OnPointerDown();
        if (!b.method.empty()) {
            bool called = false;
            for (Behaviour* beh : o->GetComponents<Behaviour>()) {
                if (beh->CallMethod(b.method)) {
                    called = true;
                    break;
                }
            }
            if (!called)
                Log::Warning("Controls: button \"{}\": \"{}\" has no method {}", b.name, o->name,
                             b.method);
        }
    }
}

void Release(size_t i) {
    ButtonState& st = S().buttons[i];
    if (!st.held) return;
    st.held = false;
    st.up = true;
    st.finger = -1;
    if (S().layout && i < S().layout->buttons.size())
        if (SceneObject* o = S().layout->buttons[i].target.Get())
            for (PointerHandler* h : o->GetComponents<PointerHandler>()) h->OnPointerUp();
}

void ReleaseAll() {
    State& s = S();
    for (size_t i = 0; i < s.buttons.size(); ++i) Release(i);
    s.stickFinger = s.lookFinger = -1;
    s.stick = glm::vec2(0.0f);
    s.stickPastRim = false;
    s.pinching = false;
    s.tapCandidates.clear();
}

Owner OwnerOf(int finger, size_t& button) {
    State& s = S();
    for (size_t i = 0; i < s.buttons.size(); ++i)
        if (s.buttons[i].held && s.buttons[i].finger == finger) {
            button = i;
            return Owner::Button;
        }
    if (s.stickFinger == finger) return Owner::Stick;
    if (s.lookFinger == finger) return Owner::Look;
    return Owner::None;
}

// A finger that just landed takes the first visible button under it, else the stick or the look
// area if its zone holds it and no other finger has them.
Owner Claim(const Touch& t, glm::vec2 landing, glm::vec2 screen, size_t& button) {
    State& s = S();
    // Without on-screen controls every finger is on the open world.
    if (!s.layout) return Owner::None;
    const OnScreenLayout& l = *s.layout;
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        if (!Visible(l.buttons[i]) || !l.buttons[i].rect.Contains(landing, screen)) continue;
        if (s.buttons[i].held) continue; // another finger has it
        Press(i);
        s.buttons[i].finger = t.fingerId;
        button = i;
        return Owner::Button;
    }
    if (s.stickFinger < 0 && l.stickZone.Contains(landing, screen)) {
        s.stickFinger = t.fingerId;
        s.stickOrigin = landing;
        return Owner::Stick;
    }
    if (l.lookZone.Contains(landing, screen)) {
        if (s.lookFinger < 0) {
            s.lookFinger = t.fingerId;
            return Owner::Look;
        }
        s.pinching = true;
    }
    return Owner::None;
}

void ForgetTap(int finger) {
    auto& c = S().tapCandidates;
    std::erase_if(c, [finger](const State::TapCandidate& t) { return t.finger == finger; });
}

// A tap is short and still; anything longer or further is a look, a hold or a pinch.
void FollowTap(const Touch& t, bool ending, glm::vec2 screen) {
    State& s = S();
    for (auto it = s.tapCandidates.begin(); it != s.tapCandidates.end(); ++it) {
        if (it->finger != t.fingerId) continue;
        const float slop = OnScreenLayout::kTapSlop * std::min(screen.x, screen.y);
        const bool still = glm::length(t.position - it->landing) <= slop;
        const bool quick = Time::unscaledTime - it->since <= OnScreenLayout::kTapSeconds;
        if (!still || !quick || s.pinching) {
            s.tapCandidates.erase(it);
            return;
        }
        if (ending) {
            if (t.phase == TouchPhase::Ended) {
                s.tapped = true;
                s.tapAt = it->landing;
            }
            s.tapCandidates.erase(it);
        }
        return;
    }
}

void ReadTouches() {
    State& s = S();
    const glm::vec2 screen = Input::screenSize();
    const int n = Input::touchCount();
    std::vector<int> present;
    for (int k = 0; k < n; ++k) {
        const Touch t = Input::GetTouch(k);
        present.push_back(t.fingerId);
        const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (g_router && g_router->OwnsTouch(t.fingerId)) {
            ForgetTap(t.fingerId);
            continue;
        }
        size_t button = 0;
        Owner o = OwnerOf(t.fingerId, button);
        // A tap that began and ended between two frames arrives as an end alone; a finger the
        // last frame had already is no new one.
        const bool known = std::find(s.lastPresent.begin(), s.lastPresent.end(), t.fingerId) !=
                           s.lastPresent.end();
        if (o == Owner::None && (t.phase == TouchPhase::Began || (ending && !known))) {
            const glm::vec2 landing = t.position - t.deltaPosition;
            const bool pinchedBefore = s.pinching;
            o = Claim(t, landing, screen, button);
            // The stick's thumb is never a tap: it lands to walk.
            if ((o == Owner::Look || o == Owner::None) && !(s.pinching && !pinchedBefore)) {
                ForgetTap(t.fingerId);
                s.tapCandidates.push_back({t.fingerId, landing, Time::unscaledTime});
            } else if (s.pinching && !pinchedBefore) {
                s.tapCandidates.clear();
            }
        }
        FollowTap(t, ending, screen);
        switch (o) {
        case Owner::Button:
            if (ending) Release(button);
            break;
        case Owner::Stick:
            if (ending) {
                s.stickFinger = -1;
                s.stick = glm::vec2(0.0f);
                s.stickPastRim = false;
            } else {
                const float radius = std::max(1.0f, s.layout->stickRadius * screen.y);
                glm::vec2 d = (t.position - s.stickOrigin) / radius;
                const float len = glm::length(d);
                s.stickPastRim = len >= s.layout->runPastRim;
                if (len > 1.0f) d /= len;
                s.stick = d;
            }
            break;
        case Owner::Look:
            if (!s.pinching) s.frameLook += t.deltaPosition * s.layout->touchLookScale;
            if (ending) {
                s.lookFinger = -1;
                s.pinching = false;
            }
            break;
        case Owner::None:
            break;
        }
    }
    // Fingers gone without an end (input reset, focus lost) let go too.
    auto gone = [&](int f) {
        for (int p : present)
            if (p == f) return false;
        return true;
    };
    for (size_t i = 0; i < s.buttons.size(); ++i)
        if (s.buttons[i].held && gone(s.buttons[i].finger)) Release(i);
    if (s.stickFinger >= 0 && gone(s.stickFinger)) {
        s.stickFinger = -1;
        s.stick = glm::vec2(0.0f);
        s.stickPastRim = false;
    }
    if (s.lookFinger >= 0 && gone(s.lookFinger)) {
        s.lookFinger = -1;
        s.pinching = false;
    }
    std::erase_if(s.tapCandidates, [&](const State::TapCandidate& c) { return gone(c.finger); });
    // The pinch ends with its last finger.
    if (s.lookFinger < 0 && n == 0) s.pinching = false;
    s.lastPresent = std::move(present);
}

// This frame's press state of the on-screen buttons standing for `action`/`input`.
template <class Pick>
bool AnyScreen(ScreenButtonAction action, std::string_view input, int mouse, Pick pick) {
    State& s = S();
    if (!s.layout) return false;
    for (size_t i = 0; i < s.buttons.size() && i < s.layout->buttons.size(); ++i) {
        const ScreenButton& b = s.layout->buttons[i];
        if (b.action != action) continue;
        if (action == ScreenButtonAction::MouseButton ? b.mouseButton != mouse : b.input != input)
            continue;
        if (pick(s.buttons[i])) return true;
    }
    return false;
}

bool Held(const ButtonState& b) {
    return b.held || b.down;
}
bool Down(const ButtonState& b) {
    return b.down;
}
bool Up(const ButtonState& b) {
    return b.up;
}

float KeyAxis(std::string_view plus, std::string_view plusAlt, std::string_view minus,
              std::string_view minusAlt) {
    float v = 0.0f;
    if (Input::GetKey(plus) || Input::GetKey(plusAlt)) v += 1.0f;
    if (Input::GetKey(minus) || Input::GetKey(minusAlt)) v -= 1.0f;
    return v;
}

// The right stick turns the view as a mouse moved this many pixels a second would; squared, so
// a slight push aims finely and a full one turns about 180 degrees a second at the default look
// multiplier.
constexpr float kPadLookPixelsPerSecond = 1300.0f;

glm::vec2 PadLookPixels() {
    const glm::vec2 v{Gamepad::GetAxis(PadAxis::RightX), Gamepad::GetAxis(PadAxis::RightY)};
    return v * glm::abs(v) * kPadLookPixelsPerSecond * Time::unscaledDeltaTime;
}

glm::vec2 LookPixels() {
    State& s = S();
    if (!Time::inFixedStep) return s.frameLook;
    // fixedTime has already advanced by the step being run.
    const bool firstStep =
        Time::fixedTime <= s.fixedTimeAtBegin + static_cast<double>(Time::fixedDeltaTime) + 1e-7;
    return firstStep ? s.carry + s.frameLook : glm::vec2(0.0f);
}

// The keyboard key a virtual button also answers to.
const char* KeyOfButton(std::string_view name) {
    if (name == "Jump") return "space";
    return nullptr;
}

// The controller's stand-ins for the keys the game reads: A jumps and flies up, B flies down,
// Y toggles flying, Back opens the block inventory, Start the pause menu.
PadButton PadOfKey(std::string_view key) {
    if (key == "space") return PadButton::A;
    if (key == "left ctrl") return PadButton::B;
    if (key == "t") return PadButton::Y;
    if (key == "e") return PadButton::Back;
    if (key == "escape") return PadButton::Start;
    return PadButton::Count;
}

// The right trigger breaks, the left one places, X picks.
bool PadMouseHeld(int button) {
    if (button == 0) return Gamepad::GetAxis(PadAxis::RightTrigger) >= Gamepad::kTriggerPressed;
    if (button == 1) return Gamepad::GetAxis(PadAxis::LeftTrigger) >= Gamepad::kTriggerPressed;
    if (button == 2) return Gamepad::GetButton(PadButton::X);
    return false;
}
bool PadMouseDown(int button) {
    if (button == 0) return Gamepad::GetTriggerDown(PadAxis::RightTrigger);
    if (button == 1) return Gamepad::GetTriggerDown(PadAxis::LeftTrigger);
    if (button == 2) return Gamepad::GetButtonDown(PadButton::X);
    return false;
}

bool PadKey(std::string_view key) {
    if (key == "left shift") return S().padRun;
    return Gamepad::GetButton(PadOfKey(key));
}

} // namespace

float VirtualControls::GetAxis(std::string_view name) {
    if (Input::HasHeldAxis(name)) return Input::GetHeldAxis(name);
    State& s = S();
    if (name == "Horizontal") {
        float k = KeyAxis("d", "right", "a", "left");
        if (k != 0.0f) return k;
        return s.stick.x != 0.0f ? s.stick.x : Gamepad::GetAxis(PadAxis::LeftX);
    }
    if (name == "Vertical") {
        float k = KeyAxis("w", "up", "s", "down");
        if (k != 0.0f) return k;
        return s.stick.y != 0.0f ? s.stick.y : Gamepad::GetAxis(PadAxis::LeftY);
    }
    if (name == "Mouse X") return LookPixels().x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return LookPixels().y * kMouseAxisPerPixel;
    if (name == "Mouse ScrollWheel") {
        // The shoulder buttons step the hotbar one slot, as a notch of the wheel does.
        float pad = 0.0f;
        if (Gamepad::GetButtonDown(PadButton::RightShoulder)) pad += 1.0f;
        if (Gamepad::GetButtonDown(PadButton::LeftShoulder)) pad -= 1.0f;
        return Input::mouseScrollDelta() + pad;
    }
    WarnOnce("axis", name);
    return 0.0f;
}

bool VirtualControls::GetButton(std::string_view name) {
    const char* key = KeyOfButton(name);
    if (!key) {
        WarnOnce("button", name);
        return false;
    }
    return Input::GetKey(key) || Gamepad::GetButton(PadOfKey(key)) ||
           AnyScreen(ScreenButtonAction::Button, name, 0, Held);
}
bool VirtualControls::GetButtonDown(std::string_view name) {
    const char* key = KeyOfButton(name);
    if (!key) {
        WarnOnce("button", name);
        return false;
    }
    return Input::GetKeyDown(key) || Gamepad::GetButtonDown(PadOfKey(key)) ||
           AnyScreen(ScreenButtonAction::Button, name, 0, Down);
}
bool VirtualControls::GetButtonUp(std::string_view name) {
    const char* key = KeyOfButton(name);
    if (!key) {
        WarnOnce("button", name);
        return false;
    }
    return Input::GetKeyUp(key) || Gamepad::GetButtonUp(PadOfKey(key)) ||
           AnyScreen(ScreenButtonAction::Button, name, 0, Up);
}

bool VirtualControls::GetKey(std::string_view key) {
    return Input::GetKey(key) || PadKey(key) || AnyScreen(ScreenButtonAction::Key, key, 0, Held);
}
bool VirtualControls::GetKeyDown(std::string_view key) {
    return Input::GetKeyDown(key) || Gamepad::GetButtonDown(PadOfKey(key)) ||
           AnyScreen(ScreenButtonAction::Key, key, 0, Down);
}
bool VirtualControls::GetKeyUp(std::string_view key) {
    return Input::GetKeyUp(key) || Gamepad::GetButtonUp(PadOfKey(key)) ||
           AnyScreen(ScreenButtonAction::Key, key, 0, Up);
}

// A click that a panel or button took is not the world's too.
bool VirtualControls::GetMouseButton(int b) {
    return (Input::GetMouseButton(b) && !(b == 0 && MouseTakenByInterface())) || PadMouseHeld(b) ||
           AnyScreen(ScreenButtonAction::MouseButton, {}, b, Held);
}
bool VirtualControls::GetMouseButtonDown(int b) {
    return (Input::GetMouseButtonDown(b) && !(b == 0 && MouseTakenByInterface())) ||
           PadMouseDown(b) || AnyScreen(ScreenButtonAction::MouseButton, {}, b, Down);
}
bool VirtualControls::GetMouseButtonUp(int b) {
    return Input::GetMouseButtonUp(b) || AnyScreen(ScreenButtonAction::MouseButton, {}, b, Up);
}

void VirtualControls::Install(OnScreenLayout* layout) {
    State& s = S();
    if (s.layout == layout) return;
    ReleaseAll();
    s.layout = layout;
    s.buttons.assign(layout ? layout->buttons.size() : 0, ButtonState{});
}

void VirtualControls::Uninstall(const OnScreenLayout* layout) {
    if (layout && S().layout == layout) Install(nullptr);
}

const OnScreenLayout* VirtualControls::installed() {
    return S().layout;
}

bool VirtualControls::stickActive() {
    return S().stickFinger >= 0;
}
glm::vec2 VirtualControls::stickOrigin() {
    return S().stickOrigin;
}
glm::vec2 VirtualControls::stickDeflection() {
    return S().stick;
}

bool VirtualControls::stickPastRim() {
    return S().stickFinger >= 0 && S().stickPastRim;
}

bool VirtualControls::ScreenMouseButtonHeld(int button) {
    return AnyScreen(ScreenButtonAction::MouseButton, {}, button,
                     [](const ButtonState& b) { return b.held; });
}

std::optional<glm::vec2> VirtualControls::TapOnWorld() {
    if (!S().tapped) return std::nullopt;
    return S().tapAt;
}

bool VirtualControls::ScreenButtonHeld(std::string_view name) {
    State& s = S();
    if (!s.layout) return false;
    for (size_t i = 0; i < s.buttons.size() && i < s.layout->buttons.size(); ++i)
        if (s.layout->buttons[i].name == name && s.buttons[i].held) return true;
    return false;
}

void VirtualControls::SetCursorLocked(bool locked) {
    Cursor::lockState = locked ? CursorLockMode::Locked : CursorLockMode::None;
}
void VirtualControls::SetCursorVisible(bool visible) {
    Cursor::visible = visible;
}
bool VirtualControls::cursorLocked() {
    return Cursor::lockState == CursorLockMode::Locked;
}
bool VirtualControls::cursorVisible() {
    return Cursor::visible;
}

bool VirtualControls::MouseTakenByInterface() {
    return g_router && g_router->OwnsMouse();
}

void VirtualControls::SetPointerRouter(ScreenPointerRouter* router) {
    g_router = router;
}

void VirtualControls::BeginFrame() {
    State& s = S();
    // The frame that just ended ran no physics step: its motion goes to the next step. With time
    // stopped no step will come, and a pile-up would jerk the view when time runs again.
    if (s.anyFrame && Time::fixedTime == s.fixedTimeAtBegin && Time::timeScale > 0.0f)
        s.carry += s.frameLook;
    else
        s.carry = glm::vec2(0.0f);
    s.anyFrame = true;
    s.fixedTimeAtBegin = Time::fixedTime;
    s.frameLook = Input::mouseDelta() + PadLookPixels();
    if (Gamepad::GetButtonDown(PadButton::LeftStick) ||
        Gamepad::GetButtonDown(PadButton::RightStick))
        s.padRun = true;
    else if (Gamepad::GetAxis(PadAxis::LeftX) == 0.0f && Gamepad::GetAxis(PadAxis::LeftY) == 0.0f)
        s.padRun = false;

    for (auto& b : s.buttons) b.down = b.up = false;
    s.tapped = false;
    if (g_router) g_router->BeginFrame();
    if (s.layout && s.buttons.size() != s.layout->buttons.size()) {
        // The scene changed the layout's buttons: start them afresh.
        ReleaseAll();
        s.buttons.assign(s.layout->buttons.size(), ButtonState{});
    }
    ReadTouches();
}

void VirtualControls::Reset() {
    // Without callbacks: the objects behind the buttons may be gone with their scene.
    S() = State();
}

} // namespace engine
