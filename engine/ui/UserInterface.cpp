/*
 * Places the graphics of each canvas on the screen and uses that placement both to draw and to
 * find what lies under a pointer. Drawing walks the placed graphics forwards and hit testing walks
 * them backwards, so what is drawn last is hit first. BeginFrame turns mouse and touch input into
 * Down and Up calls, which keep the open presses and owned fingers between frames. The placement
 * itself is not kept: each query lays the canvas out again.
 */
#include "engine/ui/UserInterface.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/VirtualControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenControlsDrawing.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"

namespace engine {
namespace {

// A graphic where this frame's layout puts it.
struct Placed {
    Graphic* graphic;
    UiRect rect;
    // Multiplied into the colour of every quad the graphic builds; white changes nothing.
    glm::vec4 tint;
};

// Lays out the canvas from the top down, each element inside its parent's rectangle, and lists
// its enabled graphics in drawing order (parents before children). One look at each component
// per object: the layout runs every frame and for every press.
void Layout(SceneObject& o, const UiRect& parent, float scale, std::vector<Placed>& out) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    const RectTransform* rt = nullptr;
    const Button* button = nullptr;
    bool isCanvas = false;
    // Marks where this object's own graphics begin. They are listed before their rectangle is
    // known, because the RectTransform may come after them among the components.
    const size_t first = out.size();
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        Component* raw = c.get();
        if (auto* g = dynamic_cast<Graphic*>(raw)) {
            if (g->enabled()) out.push_back({g, {}, glm::vec4(1.0f)});
        } else if (auto* r = dynamic_cast<RectTransform*>(raw)) {
            if (!rt) rt = r;
        } else if (auto* b = dynamic_cast<Button*>(raw)) {
            if (!button) button = b;
        } else if (dynamic_cast<Canvas*>(raw)) {
            isCanvas = true;
        }
    }
    // A canvas object fills the rectangle it is given even if it has a RectTransform, and an
    // object without one hands its parent's rectangle on unchanged.
    const UiRect rect = rt && !isCanvas ? rt->RectIn(parent, scale) : parent;
    // The tint of a held button over the graphics of its own object.
    const glm::vec4 tint = button && button->pressed() ? button->pressedTint : glm::vec4(1.0f);
    // Runs before the children are added, so a held button tints only the graphics on its own
    // object.
    for (size_t i = first; i < out.size(); ++i) {
        out[i].rect = rect;
        out[i].tint = tint;
    }
    for (Transform* child : o.transform().children())
        Layout(child->sceneObject(), rect, scale, out);
}

// The result holds raw pointers, so use it before anything can remove a graphic.
std::vector<Placed> PlaceGraphics(Canvas& c) {
    std::vector<Placed> placed;
    Layout(c.sceneObject(), Canvas::ScreenRect(), c.scaleFactor(), placed);
    return placed;
}

void BuildCanvas(Canvas& c, UiDrawList& out) {
    const float scale = c.scaleFactor();
    for (const Placed& p : PlaceGraphics(c)) {
        // A graphic may add any number of quads; the tint applies from this index on.
        const size_t first = out.quads.size();
        p.graphic->Build(out, p.rect, scale);
        if (p.tint != glm::vec4(1.0f))
            for (size_t i = first; i < out.quads.size(); ++i) out.quads[i].color *= p.tint;
    }
}

} // namespace

UserInterface& UserInterface::Get() {
    static UserInterface ui;
    return ui;
}

void UserInterface::EnsureRouted() {
    VirtualControls::SetPointerRouter(&Get());
}

void UserInterface::BuildDrawList(const Scene& scene, UiDrawList& out) {
    bool controlsDrawn = false;
    for (Canvas* c : Canvas::Active(scene)) {
        // Relies on canvases arriving in rising sort order. With orders -1, 0 and 5 the controls
        // go in just before 5; with none above 0 they are drawn after the loop.
        if (!controlsDrawn && c->sortOrder > 0) {
            DrawOnScreenControls(scene, out);
            controlsDrawn = true;
        }
        BuildCanvas(*c, out);
        // Added right after its own canvas, so canvases later in the order cover the focus frame.
        UiFocus::BuildFrame(*c, out);
    }
    if (!controlsDrawn) DrawOnScreenControls(scene, out);
}

std::vector<PlacedGraphic> UserInterface::Place(Canvas& canvas) {
    std::vector<PlacedGraphic> out;
    for (const Placed& p : PlaceGraphics(canvas)) out.push_back({p.graphic, p.rect});
    return out;
}

Graphic* UserInterface::HitTest(const Scene& scene, glm::vec2 pixel) {
    std::vector<Canvas*> canvases = Canvas::Active(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const std::vector<Placed> placed = PlaceGraphics(**it);
        // A graphic that is no raycast target lets the press through to whatever lies beneath it.
        for (auto p = placed.rbegin(); p != placed.rend(); ++p)
            if (p->graphic->raycastTarget && p->rect.Contains(pixel)) return p->graphic;
    }
    return nullptr;
}

SceneObject* UserInterface::HandlerOf(Graphic& g) {
    for (Transform* t = &g.transform(); t; t = t->parent()) {
        SceneObject& o = t->sceneObject();
        if (!o.GetComponents<PointerHandler>().empty() ||
            !o.GetComponents<PointerClickHandler>().empty())
            return &o;
        // Checked after the handlers, so one on the canvas object itself still hears the press,
        // while nothing above the nearest canvas does.
        if (o.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool UserInterface::Down(int pointer, glm::vec2 pixel, const Scene& scene) {
    Graphic* g = HitTest(scene, pixel);
    if (!g) return false;
    // The finger is owned even when no handler is found below: a plain panel still keeps the touch
    // to itself.
    if (pointer >= 0) ownedTouches_.push_back(pointer);
    SceneObject* target = HandlerOf(*g);
    if (!target) return true;
    presses_.push_back({pointer, target->ref()});
    for (PointerHandler* h : target->GetComponents<PointerHandler>()) h->OnPointerDown();
    return true;
}

void UserInterface::Up(int pointer, glm::vec2 pixel, const Scene* scene, bool canClick) {
    // Done before looking for a press, since a finger that landed on a graphic without a handler
    // is owned but has no entry in presses_.
    if (pointer >= 0) std::erase(ownedTouches_, pointer);
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointer == pointer; });
    if (it == presses_.end()) return;
    // The target is copied and the entry erased before any handler runs, so a handler that calls
    // ReleaseAll cannot release the same press twice.
    Ref<SceneObject> target = it->target;
    presses_.erase(it);
    SceneObject* o = target.Get();
    if (!o) return;
    for (PointerHandler* h : o->GetComponents<PointerHandler>()) h->OnPointerUp();
    // Tested after OnPointerUp, because those handlers may have deactivated the object.
    if (!canClick || !scene || !o->activeInHierarchy()) return;
    Graphic* g = HitTest(*scene, pixel);
    // Compares handlers, not graphics: pressing a button's label and letting go over its
    // background still clicks.
    if (!g || HandlerOf(*g) != o) return;
    for (PointerClickHandler* h : o->GetComponents<PointerClickHandler>()) h->OnPointerClick();
}

void UserInterface::BeginFrame() {
    if (!Scene::HasCurrent()) return;
    const Scene& scene = Scene::Current();
    // Presses from the former scene are dropped without OnPointerUp. seen_ is kept, so a finger
    // held across the change is still known and its end is not taken for a new tap.
    if (&scene != scene_) {
        presses_.clear();
        ownedTouches_.clear();
        mouseTaken_ = false;
        scene_ = &scene;
    }
    const glm::vec2 mouse = Input::mousePosition();
    // Cleared before the press is read, so a press that is already up again within the same frame
    // still counts as taken.
    if (!Input::GetMouseButton(0)) mouseTaken_ = false;
    // A locked pointer aims the view through the crosshair; it points at no element.
    if (Input::GetMouseButtonDown(0) && !VirtualControls::cursorLocked())
        mouseTaken_ = Down(-1, mouse, scene);
    if (Input::GetMouseButtonUp(0)) Up(-1, mouse, &scene, true);

    std::vector<int> present;
    for (int k = 0; k < Input::touchCount(); ++k) {
        const Touch t = Input::GetTouch(k);
        present.push_back(t.fingerId);
        const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // An unknown finger that is already ending gets both Down and Up in this pass, and so can
        // still click. Down uses the point before this frame's movement: position (110, 50) with
        // delta (10, 0) presses at (100, 50).
        const bool known = std::find(seen_.begin(), seen_.end(), t.fingerId) != seen_.end();
        // A tap that began and ended between two frames arrives as an end alone.
        if (!OwnsTouch(t.fingerId) && (t.phase == TouchPhase::Began || (ending && !known)))
            Down(t.fingerId, t.position - t.deltaPosition, scene);
        // A cancelled touch still sends OnPointerUp, but never a click.
        if (ending) Up(t.fingerId, t.position, &scene, t.phase == TouchPhase::Ended);
    }
    // Fingers gone without an end (input reset, focus lost) let go without a click.
    std::vector<int> gone;
    for (int f : ownedTouches_)
        if (std::find(present.begin(), present.end(), f) == present.end()) gone.push_back(f);
    // Up erases from ownedTouches_, so the missing fingers are collected first instead of being
    // released while looping over it.
    for (int f : gone) Up(f, {}, nullptr, false);
    // Replaced only after the touch loop, which needs last frame's fingers to tell new ones apart.
    seen_ = std::move(present);
    if (!seen_.empty()) touchSeen_ = true;
    // Comes last, so the focus sees the scene as this frame's pointer handlers left it.
    UiFocus::Update(scene);
}

bool UserInterface::OwnsTouch(int fingerId) const {
    return std::find(ownedTouches_.begin(), ownedTouches_.end(), fingerId) != ownedTouches_.end();
}

void UserInterface::ReleaseAll() {
    std::vector<Press> presses;
    // Emptying presses_ before the handlers run means one that calls back in here finds nothing
    // left to release.
    presses.swap(presses_);
    ownedTouches_.clear();
    for (Press& p : presses)
        if (SceneObject* o = p.target.Get())
            for (PointerHandler* h : o->GetComponents<PointerHandler>()) h->OnPointerUp();
}

} // namespace engine
