#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScreenPointerRouter.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Scene;
class Canvas;
class Graphic;

// A graphic where this frame's layout puts it, in pixels.
struct PlacedGraphic {
    Graphic* graphic = nullptr;
    UiRect rect;
};

// The user interface of the current scene as a whole: what it draws and who hears the
// pointers. Every frame, before the on-screen controls read the touches, it hands presses of
// mouse button 0 and of each finger to the element under them (the topmost graphic that catches
// pointers, on the canvas with the highest sort order), and the release to the same element,
// with a click when the pointer is still over it. Fingers are followed one by one, so one thumb
// can hold a button while another presses a second one.
class UserInterface : public ScreenPointerRouter {
  public:
    // The one instance, routed to by the on-screen controls once the first canvas is enabled.
    static UserInterface& Get();
    static void EnsureRouted();

    // Back to front: every canvas in sort order, then the on-screen touch controls over the
    // canvases of sort order 0 and below.
    static void BuildDrawList(const Scene& scene, UiDrawList& out);
    // The topmost pointer-catching graphic under `pixel` (y up), or nullptr.
    static Graphic* HitTest(const Scene& scene, glm::vec2 pixel);
    // The object that hears presses on `g`: the nearest one from g's object up to its canvas
    // with a pointer or click handler; nullptr when none does.
    static SceneObject* HandlerOf(Graphic& g);
    // The enabled graphics of an active canvas in drawing order, each where the layout puts it.
    static std::vector<PlacedGraphic> Place(Canvas& canvas);

    void BeginFrame() override;
    bool OwnsTouch(int fingerId) const override;
    bool OwnsMouse() const override { return mouseTaken_; }
    // Whether a finger has touched the screen since the game started.
    bool touchSeen() const { return touchSeen_; }
    // Lets go of every pointer without clicks (a scene load).
    void ReleaseAll();

  private:
    struct Press {
        int pointer = 0; // finger id, or -1 for the mouse
        Ref<SceneObject> target;
    };
    // Whether an element took the press.
    bool Down(int pointer, glm::vec2 pixel, const Scene& scene);
    void Up(int pointer, glm::vec2 pixel, const Scene* scene, bool canClick);

    std::vector<Press> presses_;
    std::vector<int> ownedTouches_;
    std::vector<int> seen_; // fingers down last frame
    bool touchSeen_ = false;
    // This press of mouse button 0 landed on an element; it lasts to the frame of the release.
    bool mouseTaken_ = false;
    const Scene* scene_ = nullptr;
};

} // namespace engine
