#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
} // namespace engine

// The in-game menu: Escape (or the touch screen's pause button, or a phone's back gesture) opens
// and closes it. It holds the options, keeps the coin and star counters on screen and counts
// collected coins and stars in the preference store. Opening it does not stop time: the player
// reads `paused` and ignores its input meanwhile, and the creatures wait (WorldHeld).
//
// It registers itself when it wakes, before the world starts, because loading the save file
// writes the options into it.
class PauseMenu : public engine::Behaviour {
  public:
    PauseMenu();

    static PauseMenu*& pauseMenu;

    engine::Ref<engine::SceneObject> menuObj;    // root panel
    engine::Ref<engine::SceneObject> mainObj;    // main page
    engine::Ref<engine::SceneObject> optionsObj; // options page
    engine::Ref<engine::SceneObject> newLvlObj;  // a further panel the scene's controls open
    engine::Ref<engine::SceneObject> GameOver;   // shown when the player dies
    engine::Ref<engine::SceneObject> LoadingObj; // shown on the way back to the title
    engine::Ref<engine::AudioSource> _music;
    std::vector<engine::Ref<engine::Text>> musicTexts;
    std::vector<engine::Ref<engine::Text>> graphicsTexts;
    std::vector<engine::Ref<engine::Text>> invMouseTexts;
    std::vector<engine::Ref<engine::Text>> autoJumpTexts;
    std::vector<engine::Ref<engine::Text>> startModeTexts;
    std::vector<engine::Ref<engine::Text>> viewDistanceTexts;
    std::vector<engine::Ref<engine::Text>> lookSpeedTexts;
    std::vector<engine::Ref<engine::Text>> vibrationTexts;
    std::vector<engine::Ref<engine::Text>> renderScaleTexts;
    bool paused = false;
    bool music = true;
    bool invertMouse = false;
    engine::Ref<engine::Text> txt_Stars;
    engine::Ref<engine::Text> txt_Coins;

    // The menu is open, or another panel that hides the world (a full-screen ad, the consent
    // panel): what would act on the player by itself waits, since the player could not answer.
    static bool WorldHeld();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One page back: from the options or the new-world page to the main page; from the main
    // page the menu closes. The controller's B and the Backspace key call it.
    void Back();
    void ViewOptions();
    void CloseOptions();
    void UnPauseGame();
    void ChangeGraphicsMode();
    void ToggleMusic();
    void ToggleInvertMouse();
    // Walking into a one-block step hops onto it. Until the player chooses, it is on once the
    // screen has been touched and off with a keyboard; the choice is kept in the preferences
    // under kAutoJumpKey.
    void ToggleAutoJump();
    bool AutoJumpOn() const;
    // One chunk further, from the farthest back to the nearest; applied at once and kept in the
    // preferences.
    void ChangeViewDistance();
    static constexpr const char* kAutoJumpKey = "AutoJump";
    // Quick or classic start (game/world/StartMode.h), kept in the preferences for the next game.
    void ToggleStartMode();
    // How fast a drag or the mouse turns the view, in percent of the usual speed; kept in the
    // preferences under kLookSpeedKey. Steps through kLookSpeeds.
    void ChangeLookSpeed();
    float LookSpeedFactor() const { return static_cast<float>(lookSpeed) / 100.0f; }
    int lookSpeedPercent() const { return lookSpeed; }
    static constexpr const char* kLookSpeedKey = "LookSensitivity";
    static constexpr int kLookSpeeds[] = {50, 75, 100, 150, 200};
    // A short vibration on a break, a hit and a hurt where the device has one; on until turned
    // off, kept under kVibrationKey (1 on, 0 off).
    void ToggleVibration();
    bool vibrationOn() const { return vibration; }
    static constexpr const char* kVibrationKey = "Vibration";
    // Auto, then the shares of kRenderScales, kept under kRenderScaleKey in percent (0 Auto).
    void ChangeRenderScale();
    static constexpr const char* kRenderScaleKey = "RenderScale";
    static constexpr int kRenderScales[] = {50, 75, 100};
    // The saved render scale into engine::RenderScale::choice; at start-up, before any scene.
    static void LoadRenderScaleChoice();
    // Shows the loading panel and leaves for the title two seconds later.
    void QuitToTitle();
    void Quitzies();
    void SetOptionsText();
    static void SetTexts(const std::vector<engine::Ref<engine::Text>>& texts,
                         const std::string& msg);
    void Collect(const std::string& type);
    void LoadAll();
    void UpdateUI(const std::string& type, int count);

    // 1 while the options page is open, else 0.
    int currentMode() const { return mode; }
    // How often the menu was opened since the scene started.
    int timesOpened() const { return timesOpened_; }

    const char* TypeName() const override { return "PauseMenu"; }

  private:
    void TogglePause();

    // The registered menu as a handle that empties with it, so a menu whose scene was torn down
    // without callbacks is never read through a dangling pointer.
    static engine::Ref<PauseMenu>& registered_;

    int mode = 0;
    int timesOpened_ = 0;
    // 1 on, 0 off, -1 not chosen: it follows the device.
    int autoJumpChoice = -1;
    // Read once when the menu wakes, so a bad stored value is logged once.
    bool quickStart_ = true;
    int lookSpeed = 100;
    bool vibration = true;
    std::map<std::string, engine::Ref<engine::Text>> uiTexts;
};
