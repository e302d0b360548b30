/*
 * Gives menus a focus for keyboard and controller. Update reads the input, collects the usable
 * buttons of one active scope, keeps or resets the focus among them, and then moves it, clicks the
 * focused button or invokes the scope's back event. BuildFrame outlines the focused object on the
 * canvas that Update recorded. Both work on one shared state that lasts until Reset, so Update has
 * to run before BuildFrame for the outline to match the latest input.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

struct Target {
    SceneObject* object;
    UiRect rect;
};

enum class Dir { None, Up, Down, Left, Right };

// Kept between updates. Objects are held by Ref and looked up again at each use, since a menu may
// go away while it has the focus.
struct State {
    Ref<SceneObject> focused;
    Ref<FocusScope> scope;
    Ref<Canvas> canvas;
    bool shown = false;
    int moves = 0, presses = 0;
    Dir stickDir = Dir::None;
    double stickRepeatAt = 0.0;
};

State& S() {
    static State s;
    return s;
}

// A stick held over to one side steps again after a pause, then faster, as menus on a console do.
constexpr double kStickFirstRepeat = 0.45;
constexpr double kStickRepeat = 0.16;
// How far the stick's larger axis must be pushed to count as a direction.
constexpr float kStickStep = 0.5f;

UiRect Union(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.max(), b.max());
    return {lo, hi - lo};
}

// The nearest active scope on or above the object, without looking past its canvas. A scope on the
// canvas's own object still counts, because it is tested before the loop stops.
FocusScope* ScopeOf(SceneObject& o) {
    for (Transform* t = &o.transform(); t; t = t->parent()) {
        FocusScope* f = t->sceneObject().GetComponent<FocusScope>();
        if (f && f->isActiveAndEnabled()) return f;
        if (t->sceneObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The buttons of the topmost scope, in layout order, with the rectangles of their graphics.
std::vector<Target> FindTargets(const Scene& scene, FocusScope*& scope, Canvas*& canvas) {
    scope = nullptr;
    canvas = nullptr;
    std::vector<Canvas*> canvases = Canvas::Active(scene);
    // Walked from the end, so the last canvas with a usable button wins and those before it give
    // no targets.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<std::pair<FocusScope*, Target>> found;
        for (const PlacedGraphic& p : UserInterface::Place(**c)) {
            if (!p.graphic->raycastTarget) continue;
            SceneObject* handler = UserInterface::HandlerOf(*p.graphic);
            if (!handler) continue;
            const Button* b = handler->GetComponent<Button>();
            if (!b || !b->interactable || !b->isActiveAndEnabled()) continue;
            FocusScope* f = ScopeOf(*handler);
            if (!f) continue;
            // Several graphics can lead to the same handler, such as a button's background and its
            // icon; they merge into one target with a rectangle around them.
            auto same = std::find_if(found.begin(), found.end(),
                                     [&](const auto& e) { return e.second.object == handler; });
            if (same != found.end())
                same->second.rect = Union(same->second.rect, p.rect);
            else
                found.push_back({f, {handler, p.rect}});
        }
        if (found.empty()) continue;
        // The last target found decides the scope, so a dialogue laid out after a menu on the same
        // canvas takes the focus from it. Buttons of the other scopes are left out below.
        scope = found.back().first;
        canvas = *c;
        std::vector<Target> out;
        for (const auto& [f, t] : found)
            if (f == scope) out.push_back(t);
        return out;
    }
    return {};
}

// Top to bottom, then left to right, rows a few pixels apart counting as one.
bool ReadingOrder(const Target& a, const Target& b) {
    const glm::vec2 ca = a.rect.center(), cb = b.rect.center();
    if (std::abs(ca.y - cb.y) > 4.0f) return ca.y > cb.y;
    return ca.x < cb.x;
}

// Picks the lowest score among the buttons lying ahead in the direction. With none ahead it
// returns nullptr and the focus stays put, where Tab would wrap round.
const Target* Nearest(const std::vector<Target>& targets, const Target& from, Dir d) {
    const glm::vec2 dir = d == Dir::Up     ? glm::vec2(0, 1)
                          : d == Dir::Down ? glm::vec2(0, -1)
                          : d == Dir::Left ? glm::vec2(-1, 0)
                                           : glm::vec2(1, 0);
    const glm::vec2 c = from.rect.center();
    const Target* best = nullptr;
    float bestScore = 0.0f;
    for (const Target& t : targets) {
        if (t.object == from.object) continue;
        const glm::vec2 v = t.rect.center() - c;
        const float along = glm::dot(v, dir);
        // A button no more than one pixel ahead counts as level or behind.
        if (along <= 1.0f) continue;
        // The cross product with a unit direction is the distance sideways. Going up, a button at
        // (40, 100) from here scores 100 + 3 * 40 = 220 and loses to one at (0, 200), which scores
        // 200.
        const float across = std::abs(v.x * dir.y - v.y * dir.x);
        // Straight lines first: a button beside the way counts as three times as far.
        const float score = along + 3.0f * across;
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    return best;
}

Dir KeyDir() {
    if (Input::GetKeyDown("up") || Gamepad::GetButtonDown(PadButton::DpadUp)) return Dir::Up;
    if (Input::GetKeyDown("down") || Gamepad::GetButtonDown(PadButton::DpadDown)) return Dir::Down;
    if (Input::GetKeyDown("left") || Gamepad::GetButtonDown(PadButton::DpadLeft)) return Dir::Left;
    if (Input::GetKeyDown("right") || Gamepad::GetButtonDown(PadButton::DpadRight))
        return Dir::Right;
    return Dir::None;
}

// Gives a direction only on the steps that should move the focus: at once when the direction
// changes, again after 0.45 seconds of holding, then every 0.16 or so. Letting go is a change to
// None, so the next push acts at once.
Dir StickDir() {
    State& s = S();
    const float x = Gamepad::GetAxis(PadAxis::LeftX), y = Gamepad::GetAxis(PadAxis::LeftY);
    Dir d = Dir::None;
    // The larger axis wins and a tie goes to the vertical one: (0.6, -0.7) is Down, while (0.4,
    // 0.4) is too weak and gives None.
    if (std::max(std::abs(x), std::abs(y)) >= kStickStep)
        d = std::abs(y) >= std::abs(x) ? (y > 0 ? Dir::Up : Dir::Down)
                                       : (x > 0 ? Dir::Right : Dir::Left);
    const double now = Time::unscaledTime;
    if (d != s.stickDir) {
        s.stickDir = d;
        s.stickRepeatAt = now + kStickFirstRepeat;
        return d;
    }
    if (d != Dir::None && now >= s.stickRepeatAt) {
        s.stickRepeatAt = now + kStickRepeat;
        return d;
    }
    return Dir::None;
}

bool AnyPadPress() {
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        if (Gamepad::GetButtonDown(static_cast<PadButton>(b))) return true;
    return false;
}

} // namespace

void UiFocus::Update(const Scene& scene) {
    State& s = S();
    // Pointers hide the frame; keys and the controller bring it back.
    if (Input::GetMouseButtonDown(0)) s.shown = false;
    for (int k = 0; k < Input::touchCount(); ++k)
        if (Input::GetTouch(k).phase == TouchPhase::Began) s.shown = false;

    const bool shift = Input::GetKey("left shift") || Input::GetKey("right shift");
    const bool tab = Input::GetKeyDown("tab");
    // Asked even when a key or the d-pad then wins, because StickDir has to keep its repeat timing
    // up to date.
    const Dir stick = StickDir();
    Dir d = KeyDir();
    if (d == Dir::None) d = stick;
    const bool press = Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter") ||
                       Gamepad::GetButtonDown(PadButton::A);
    const bool back = Input::GetKeyDown("backspace") || Gamepad::GetButtonDown(PadButton::B);
    // Taken before the keys below can turn the frame on, so that a first move can be told from
    // later ones.
    const bool wasShown = s.shown;
    // Escape opens and closes menus: a keyboard player's way in.
    if (tab || d != Dir::None || press || back || AnyPadPress() || Input::GetKeyDown("escape"))
        s.shown = true;

    FocusScope* scope = nullptr;
    Canvas* canvas = nullptr;
    std::vector<Target> targets;
    // Finding targets lays out canvases, so it is skipped while no scope is active; scope then
    // stays nullptr and the focus is dropped.
    if (FocusScope::AnyActive()) targets = FindTargets(scene, scope, canvas);
    // The shown flag is left as it is, so a menu opened later by a key has its frame right away.
    if (!scope) {
        s.focused = {};
        s.scope = {};
        s.canvas = {};
        return;
    }
    std::stable_sort(targets.begin(), targets.end(), ReadingOrder);
    auto current = std::find_if(targets.begin(), targets.end(),
                                [&](const Target& t) { return t.object == s.focused.Get(); });
    // A different scope, or a focused button that is gone or no longer usable, sends the focus to
    // the first target in reading order. The list cannot be empty here, since FindTargets sets a
    // scope only along with a target in it.
    if (s.scope.Get() != scope || current == targets.end()) {
        current = targets.begin();
        s.focused = current->object->ref();
    }
    s.scope = scope->ref<FocusScope>();
    s.canvas = canvas->ref<Canvas>();
    // The first move after a pointer shows where the focus is before it moves it.
    if (!wasShown && (tab || d != Dir::None)) return;

    const Target* next = nullptr;
    if (tab) {
        const auto i = static_cast<size_t>(current - targets.begin());
        const size_t n = targets.size();
        // Tab wraps round at both ends. Adding n first keeps the unsigned index from going below
        // zero: with 3 targets, shift from 0 gives (0 + 3 - 1) % 3 = 2.
        next = &targets[shift ? (i + n - 1) % n : (i + 1) % n];
    } else if (d != Dir::None) {
        next = Nearest(targets, *current, d);
    }
    // Tab with a single target comes back to the same button, which does not count as a move.
    if (next && next->object != current->object) {
        s.focused = next->object->ref();
        ++s.moves;
    }
    if (press) {
        // Read again after the move, so a direction and a press in the same step click the newly
        // focused button.
        if (SceneObject* o = s.focused.Get()) {
            // The press belongs to the menu; the game under it must not also jump.
            Gamepad::Consume(PadButton::A);
            ++s.presses;
            for (Button* b : o->GetComponents<Button>()) b->OnPointerClick();
        }
    } else if (back) {
        Gamepad::Consume(PadButton::B);
        scope->onBack.Invoke();
    }
}

void UiFocus::BuildFrame(Canvas& canvas, UiDrawList& out) {
    State& s = S();
    SceneObject* o = s.focused.Get();
    if (!s.shown || !o || s.canvas.Get() != &canvas || !o->activeInHierarchy()) return;
    bool any = false;
    UiRect rect;
    // The rectangle is gathered afresh from the canvas's layout instead of being kept from Update,
    // so the outline fits where the button is drawn now.
    for (const PlacedGraphic& p : UserInterface::Place(canvas)) {
        if (!p.graphic->raycastTarget || UserInterface::HandlerOf(*p.graphic) != o) continue;
        rect = any ? Union(rect, p.rect) : p.rect;
        any = true;
    }
    if (!any) return;
    const float scale = canvas.scaleFactor();
    // AddFrame draws inside the rectangle it gets, so at scale 1 the outline reaches 7 pixels out,
    // is 6 thick and leaves a gap of 1 around the button.
    const float pad = 7.0f * scale, thick = std::max(2.0f, 6.0f * scale);
    const UiRect ring{rect.min - glm::vec2(pad), rect.size + glm::vec2(2.0f * pad)};
    out.AddFrame(ring, thick, {1.0f, 0.84f, 0.25f, 1.0f});
}

SceneObject* UiFocus::focused() {
    return S().focused.Get();
}
bool UiFocus::frameShown() {
    return S().shown && S().focused.Get();
}
std::string UiFocus::focusedName() {
    const SceneObject* o = S().focused.Get();
    return o ? o->name : std::string();
}
int UiFocus::moves() {
    return S().moves;
}
int UiFocus::presses() {
    return S().presses;
}

void UiFocus::Reset() {
    // Also hides the frame, clears the stick's repeat state and sets both counters back to 0.
    S() = State();
}

} // namespace engine
