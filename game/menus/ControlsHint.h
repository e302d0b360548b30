#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

// The card that shows the controls the first time the game is played with a keyboard and mouse,
// a touch screen or a controller. It comes once the world is ready (and again when the player
// picks up a device of another kind), goes by itself after `showSeconds`, on its button or on
// Enter, and is never shown again for that kind: the preferences keep one flag per kind.
class ControlsHint : public engine::Behaviour {
  public:
    enum class Mode { Keyboard, Touch, Controller };

    ControlsHint();

    engine::Ref<engine::SceneObject> card;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    float showSeconds = 15.0f;

    void Update() override;
    void Close();

    // The kind of device the player uses now: a controller while one is plugged in, touch once
    // the screen has been touched, else the keyboard and mouse.
    static Mode CurrentMode();
    static std::string PreferenceKey(Mode mode);
    static const char* TitleOf(Mode mode);
    static const char* ControlsOf(Mode mode);

    const char* TypeName() const override { return "ControlsHint"; }

  private:
    void Show(Mode mode);
    bool showing_ = false;
    double shownAt_ = 0.0;
};
