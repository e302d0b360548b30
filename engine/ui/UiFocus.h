#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Scene;
class Canvas;
class UiDrawList;

// The one focus of the user interface, for menus played with the keyboard or a controller.
// Every frame it finds the topmost active FocusScope (on the canvas with the highest sort order,
// the last one laid out there when several are), takes its input, and keeps the focus on one of
// the scope's buttons: the first in reading order when the scope or the page changes. Moves go
// by position: to the nearest button whose centre lies that way, straight lines first. Tab and
// Shift+Tab step in reading order and wrap. The frame shows while the keys or a controller drive
// the menus and hides once the mouse or a finger presses.
class UiFocus {
  public:
    static void Update(const Scene& scene);
    // Adds the frame around the focused button when it shows and `canvas` holds it.
    static void BuildFrame(Canvas& canvas, UiDrawList& out);

    static SceneObject* focused();
    static bool frameShown();
    // The focused button's name, empty for none; the count of moves and presses it made.
    static std::string focusedName();
    static int moves();
    static int presses();

    static void Reset();
};

} // namespace engine
