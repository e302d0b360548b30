#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

// The card that shows the controls the first time the game is played with a keyboard and mouse,
// a touch screen or a controller. It comes once the world is ready and the player has used a
// device (so a phone never shows the keyboard's card), again when they pick up one of another
// kind, goes by itself after `showSeconds`, on its button or on
// Enter, and is never shown again for that kind: the preferences keep one flag per kind.
class ControlsHint : public engine::Behaviour {
  public:
    enum class Mode { Keyboard, Touch, Controller };

    ControlsHint();

    engine::Ref<engine::SceneObject> card;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    float showSeconds = 15.0f;

    void Start() override;
    void Update() override;
    void Close();

    // The kind of device the player used last this frame, if they used one: a controller plugged
    // in or pressed, a finger on the screen, a key, a click or the mouse moved.
    static std::optional<Mode> ModeUsedNow();
    static std::string PreferenceKey(Mode mode);
    static const char* TitleOf(Mode mode);
    static const char* ControlsOf(Mode mode);

    const char* TypeName() const override { return "ControlsHint"; }

  private:
    void Show(Mode mode);
    std::optional<Mode> mode_;
    int padPresses_ = 0;
    bool showing_ = false;
    double shownAt_ = 0.0;
};
