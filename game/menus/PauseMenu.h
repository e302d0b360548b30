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

    static PauseMenu* pauseMenu;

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
    std::vector<engine::Ref<engine::Text>> viewDistanceTexts;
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
    static engine::Ref<PauseMenu> registered_;

    int mode = 0;
    int timesOpened_ = 0;
    // 1 on, 0 off, -1 not chosen: it follows the device.
    int autoJumpChoice = -1;
    std::map<std::string, engine::Ref<engine::Text>> uiTexts;
};
