/*
 * Follows which kind of device the player is using and shows that kind's card of controls once.
 * Each frame first updates the current kind, from this frame's input and from the controller's
 * press counter, and only then decides about the card, so use during loading is remembered. A card
 * on screen is closed by time, key or the pause menu; otherwise one is shown if the preferences do
 * not yet flag the current kind.
 */
#include "game/menus/ControlsHint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "game/menus/PauseMenu.h"
#include "game/world/World.h"

using namespace engine;

ControlsHint::ControlsHint() {
    RegisterMethod("Close", [this] { Close(); });
}

std::optional<ControlsHint::Mode> ControlsHint::ModeUsedNow() {
    // The order settles frames with several signs of use: a newly connected controller wins over a
    // finger, and a finger over keys and mouse.
    if (Gamepad::connectedThisFrame()) return Mode::Controller;
    if (Input::touchCount() > 0) return Mode::Touch;
    if (Input::anyKeyDown() || Input::mouseDelta() != glm::vec2(0.0f) ||
        Input::mouseScrollDelta() != 0.0f)
        return Mode::Keyboard;
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonDown(b)) return Mode::Keyboard;
    // No value means no device was used this frame, and the caller then keeps the kind it had.
    return std::nullopt;
}

std::string ControlsHint::PreferenceKey(Mode mode) {
    switch (mode) {
    case Mode::Touch:
        return "HintShown.Touch";
    case Mode::Controller:
        return "HintShown.Controller";
    default:
        return "HintShown.Keyboard";
    }
}

const char* ControlsHint::TitleOf(Mode mode) {
    switch (mode) {
    case Mode::Touch:
        return "Touch controls";
    case Mode::Controller:
        return "Controller";
    default:
        return "Keyboard and mouse";
    }
}

const char* ControlsHint::ControlsOf(Mode mode) {
    switch (mode) {
    case Mode::Touch:
        return "Left thumb: the stick walks\n"
               "Drag on the right half to look\n"
               "Buttons: jump, fly, break, place, pick\n"
               "Tap a hotbar slot to choose a block\n"
               "The pause button opens the menu";
    case Mode::Controller:
        return "Left stick walks (click it to run)\n"
               "Right stick looks\n"
               "A jumps, flies up  B flies down  Y flies\n"
               "RT breaks  LT places  X picks  LB RB hotbar\n"
               "Start: menu  Back: blocks  D-pad, A, B: menus";
    default:
        return "W A S D walk, the mouse looks\n"
               "Space jumps, Shift runs, T flies\n"
               "Left click breaks, right click places\n"
               "Wheel or 1 to 9: hotbar  E: blocks\n"
               "Escape: menu  arrows, Enter: menus";
    }
}

void ControlsHint::Start() {
    // Takes the count so far as the baseline, so presses made before this scene do not read as new
    // ones in Update.
    padPresses_ = Gamepad::pressCount();
    // A pad kept from the last scene is the device in the player's hands.
    if (Gamepad::connected()) mode_ = Mode::Controller;
}

void ControlsHint::Update() {
    // Followed from the start, also behind the loading screen and the menu.
    if (const std::optional<Mode> used = ModeUsedNow()) mode_ = used;
    // ModeUsedNow notices a controller being connected but not its buttons; a changed count stands
    // for those. Coming second, it overrides a key or touch of the same frame.
    if (Gamepad::pressCount() != padPresses_) {
        padPresses_ = Gamepad::pressCount();
        mode_ = Mode::Controller;
    }
    const World* w = World::currentWorld;
    // Not over the loading screen, nor while the menu is open.
    if (!w || !w->worldInitialized) return;
    if (const SceneObject* loading = w->loadingScreen.Get(); loading && loading->activeSelf())
        return;
    const PauseMenu* pm = PauseMenu::pauseMenu;
    const bool paused = pm && pm->paused;
    // While a card is up, a change of device only changes mode_. The card keeps its text, and the
    // other kind's card can come on a later frame, once this one is closed.
    if (showing_) {
        // The menu has the screen: the card has done its work.
        if (paused || Time::time - shownAt_ >= showSeconds || Input::GetKeyDown("return")) Close();
        return;
    }
    // Without any device used so far there is no telling which card fits, so none is shown.
    if (paused || !mode_) return;
    if (Preferences::GetInt(PreferenceKey(*mode_), 0) == 1) return;
    Show(*mode_);
}

void ControlsHint::Show(Mode mode) {
    // Marked at once: a game quit while the card shows does not show it again.
    Preferences::SetInt(PreferenceKey(mode), 1);
    if (Text* t = title.Get()) t->text = TitleOf(mode);
    if (Text* t = body.Get()) t->text = ControlsOf(mode);
    if (SceneObject* c = card.Get()) c->SetActive(true);
    showing_ = true;
    shownAt_ = Time::time;
}

void ControlsHint::Close() {
    // Leaves the preference alone, since Show has already set it. Calling this with no card up
    // does no harm.
    if (SceneObject* c = card.Get()) c->SetActive(false);
    showing_ = false;
}
