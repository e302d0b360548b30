/*
 * Keeps one shared state that the feeding calls write and the Get calls read. Presses, releases,
 * mouse motion, scroll and touches wait in pending fields until BeginFrame moves them into the
 * fields the game reads, so those hold still for a whole frame. Held keys, the mouse position,
 * held axes and the screen size change at once. What is fed after BeginFrame therefore shows its
 * Down, Up and delta only after the next call. BeginFrame and Reset also drive Gamepad and
 * VirtualControls.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/input/Gamepad.h"
#include "engine/input/VirtualControls.h"

namespace engine {
namespace {

struct KeyState {
    bool held = false;
    bool down = false; // this frame
    bool up = false;   // this frame
    bool pendingDown = false;
    bool pendingUp = false;
};

struct State {
    std::unordered_map<std::string, KeyState> keys;
    KeyState mouse[3];
    glm::vec2 mousePos{0.0f};
    glm::vec2 pendingDelta{0.0f}, delta{0.0f};
    float pendingScroll = 0.0f, scroll = 0.0f;
    std::vector<Touch> touches;        // this frame's
    std::vector<Touch> pendingTouches; // fed since the last frame
    std::unordered_map<std::string, float> axes;
    glm::vec2 screen{1280.0f, 720.0f};
};

State& S() {
    static State s;
    return s;
}

// Only a change of state counts, so a repeated down for a held key gives no second Down. A press
// and release between two frames leave both pending flags set, and the next frame reports Down and
// Up together.
void Feed(KeyState& k, bool down) {
    if (down) {
        if (!k.held) k.pendingDown = true;
        k.held = true;
    } else {
        if (k.held) k.pendingUp = true;
        k.held = false;
    }
}

// Moves the pending flags into the frame's answers and clears them, so a press is reported for one
// frame. `held` stays as fed.
void Advance(KeyState& k) {
    k.down = k.pendingDown;
    k.up = k.pendingUp;
    k.pendingDown = k.pendingUp = false;
}

// Looks up without inserting, so asking for a key that was never fed adds no entry; the GetKey
// calls read nullptr as false.
const KeyState* FindKey(std::string_view key) {
    auto it = S().keys.find(std::string(key));
    return it == S().keys.end() ? nullptr : &it->second;
}

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}

} // namespace

bool Input::GetKey(std::string_view key) {
    auto* k = FindKey(key);
    // A key pressed and released between two frames still counts as held for that frame.
    return k && (k->held || k->down);
}
bool Input::GetKeyDown(std::string_view key) {
    auto* k = FindKey(key);
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view key) {
    auto* k = FindKey(key);
    return k && k->up;
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && (S().mouse[b].held || S().mouse[b].down);
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouse[b].down;
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouse[b].up;
}
glm::vec2 Input::mousePosition() {
    return S().mousePos;
}
glm::vec2 Input::mouseDelta() {
    return S().delta;
}
float Input::mouseScrollDelta() {
    return S().scroll;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int i) {
    // Out of range gives a default Touch, whose phase is Began, so loop up to touchCount().
    if (i < 0 || i >= touchCount()) return {};
    return S().touches[static_cast<size_t>(i)];
}
glm::vec2 Input::screenSize() {
    return S().screen;
}
float Input::GetHeldAxis(std::string_view name) {
    auto it = S().axes.find(std::string(name));
    return it == S().axes.end() ? 0.0f : it->second;
}
bool Input::HasHeldAxis(std::string_view name) {
    return S().axes.contains(std::string(name));
}

void Input::SetKey(std::string_view key, bool down) {
    Feed(S().keys[std::string(key)], down);
}
void Input::SetMouseButton(int b, bool down) {
    if (ValidButton(b)) Feed(S().mouse[b], down);
}
void Input::MoveMouse(glm::vec2 d) {
    S().pendingDelta += d;
    S().mousePos += d;
}
void Input::SetMousePosition(glm::vec2 p) {
    // Sets the position alone; mouseDelta comes from MoveMouse.
    S().mousePos = p;
}
void Input::AddScroll(float dy) {
    S().pendingScroll += dy;
}

void Input::TouchEvent(int id, TouchPhase phase, glm::vec2 pos) {
    auto& pend = S().pendingTouches;
    auto it =
        std::find_if(pend.begin(), pend.end(), [&](const Touch& t) { return t.fingerId == id; });
    if (it == pend.end()) {
        // Continue from this frame's state of the finger, if it is down. A finger that lifted
        // this frame and lands again is a new touch: its motion starts where it lands.
        Touch t;
        t.fingerId = id;
        t.position = pos;
        for (auto& cur : S().touches)
            if (cur.fingerId == id && cur.phase != TouchPhase::Ended &&
                cur.phase != TouchPhase::Canceled)
                t.position = cur.position;
        // A finger at x 100 that is fed 110 and then 125 gets a delta of 10 here and 15 more
        // below: 25 for the frame.
        t.deltaPosition = pos - t.position;
        t.position = pos;
        t.phase = phase;
        pend.push_back(t);
    } else {
        it->deltaPosition += pos - it->position;
        it->position = pos;
        // A begin stays a begin within the frame; an end wins over everything.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled ||
            it->phase != TouchPhase::Began)
            it->phase = phase;
    }
}

bool Input::anyKeyDown() {
    for (const auto& [name, k] : S().keys)
        if (k.down) return true;
    return false;
}

void Input::HoldAxis(std::string_view name, float value) {
    // Zero lets go of the axis rather than storing 0, so HasHeldAxis turns false.
    if (value == 0.0f)
        S().axes.erase(std::string(name));
    else
        S().axes[std::string(name)] = value;
}

void Input::SetScreenSize(glm::vec2 pixels) {
    if (pixels.x > 0.0f && pixels.y > 0.0f) S().screen = pixels;
}

void Input::BeginFrame() {
    State& s = S();
    for (auto& [n, k] : s.keys) Advance(k);
    for (auto& m : s.mouse) Advance(m);
    s.delta = s.pendingDelta;
    s.pendingDelta = glm::vec2(0.0f);
    s.scroll = s.pendingScroll;
    s.pendingScroll = 0.0f;
    // Fingers that ended last frame go; the rest stay, stationary unless fed this frame.
    std::vector<Touch> next;
    for (auto& t : s.touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        Touch c = t;
        c.phase = TouchPhase::Stationary;
        c.deltaPosition = glm::vec2(0.0f);
        next.push_back(c);
    }
    for (auto& p : s.pendingTouches) {
        auto it = std::find_if(next.begin(), next.end(),
                               [&](const Touch& t) { return t.fingerId == p.fingerId; });
        // A fed touch replaces the carried one whole, since its delta already counts from that
        // position.
        if (it != next.end())
            *it = p;
        else
            next.push_back(p);
    }
    s.pendingTouches.clear();
    s.touches = std::move(next);
    Gamepad::BeginFrame();
    // Last, since the virtual controls read the input made current above.
    VirtualControls::BeginFrame();
}

void Input::Reset() {
    // Held keys, axes and the screen size go back to their defaults too, and no Up is reported.
    S() = State();
    Gamepad::Reset();
    VirtualControls::Reset();
}

} // namespace engine
