/*
 * Runs the pause menu: opening and closing it, its pages, the options, the pickup counters and the
 * way back to the title screen. Buttons reach it through methods registered by name, and most
 * options change a field or the world and store the choice in the preferences. The option methods
 * do not touch their labels; Update rewrites them every frame while the options page is open.
 * Pausing itself is only a flag, which WorldHeld reports to whoever must stand still. Music and
 * mouse inversion travel with the save file instead, through the hooks set at the end.
 */
#include "game/menus/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingCount.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/VirtualControls.h"
#include "engine/io/Preferences.h"
#include "engine/render/RenderScale.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UserInterface.h"
#include "game/state/GameState.h"
#include "game/world/StartMode.h"
#include "game/world/ViewDistance.h"
#include "game/world/World.h"
#include "game/world/WorldLinks.h"

using namespace engine;

// Both names are references to fields of GameState, so an assignment here changes the value kept
// there.
PauseMenu*& PauseMenu::pauseMenu = GameState::pauseMenu.pauseMenu;
Ref<PauseMenu>& PauseMenu::registered_ = GameState::pauseMenu.registered;

namespace {

constexpr int kTitleSceneIndex = 1;

template <size_t N> bool OneOf(int v, const int (&list)[N]) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

// A stored choice that is not one the menu offers is said once and replaced by the default.
int StoredChoice(const char* key, int fallback, bool (*valid)(int)) {
    // A missing key is the normal first run and gives the default without a warning. An unusable
    // value is replaced in the result only; the preference keeps it until the player chooses
    // again.
    if (!Preferences::HasKey(key)) return fallback;
    const int v = Preferences::GetInt(key, fallback);
    if (valid(v)) return v;
    Log::Warning("PauseMenu: the preference {} holds {}, which the options do not offer; using {}",
                 key, v, fallback);
    return fallback;
}

bool ValidLookSpeed(int v) {
    return OneOf(v, PauseMenu::kLookSpeeds);
}
bool ValidSwitch(int v) {
    return v == 0 || v == 1;
}
bool ValidRenderScale(int v) {
    // Zero is the Auto choice and is not part of the list of shares, so it is accepted separately.
    return v == 0 || OneOf(v, PauseMenu::kRenderScales);
}

template <size_t N> int NextOf(int v, const int (&list)[N]) {
    // The remainder wraps the last entry round to the first. A value that is not in the list also
    // leads to the first.
    for (size_t i = 0; i < N; ++i)
        if (list[i] == v) return list[(i + 1) % N];
    return list[0];
}

void Show(const Ref<SceneObject>& obj, bool on) {
    if (SceneObject* o = obj.Get()) o->SetActive(on);
}

} // namespace

PauseMenu::PauseMenu() {
    // The text is what callers use to find the method, including the Invoke in QuitToTitle, so a
    // method can be renamed freely but its text cannot without changing those who call it.
    RegisterMethod("Back", [this] { Back(); });
    RegisterMethod("ViewOptions", [this] { ViewOptions(); });
    RegisterMethod("CloseOptions", [this] { CloseOptions(); });
    RegisterMethod("UnPauseGame", [this] { UnPauseGame(); });
    RegisterMethod("ChangeGraphicsMode", [this] { ChangeGraphicsMode(); });
    RegisterMethod("ToggleMusic", [this] { ToggleMusic(); });
    RegisterMethod("ToggleInvertMouse", [this] { ToggleInvertMouse(); });
    RegisterMethod("ToggleAutoJump", [this] { ToggleAutoJump(); });
    RegisterMethod("ToggleStartMode", [this] { ToggleStartMode(); });
    RegisterMethod("ChangeViewDistance", [this] { ChangeViewDistance(); });
    RegisterMethod("ChangeLookSpeed", [this] { ChangeLookSpeed(); });
    RegisterMethod("ToggleVibration", [this] { ToggleVibration(); });
    RegisterMethod("ChangeRenderScale", [this] { ChangeRenderScale(); });
    RegisterMethod("QuitToTitle", [this] { QuitToTitle(); });
    RegisterMethod("Quitzies", [this] { Quitzies(); });
    RegisterMethod("SetOptionsText", [this] { SetOptionsText(); });
    RegisterMethod("LoadAll", [this] { LoadAll(); });
    RegisterMethod("Collect", [this](const MethodArgument& a) { Collect(a.text); });
}

void PauseMenu::Awake() {
    // A menu left over from an earlier load of the game scene is gone or going.
    if (!registered_ || registered_->destroyed()) {
        registered_ = ref<PauseMenu>();
        pauseMenu = this;
    }
    if (!music)
        if (AudioSource* m = _music.Get()) m->Stop();
    // autoJumpChoice is written only for a stored 0 or 1. Otherwise it keeps its initial value,
    // and a negative one makes AutoJumpOn follow the device.
    if (Preferences::HasKey(kAutoJumpKey)) {
        const int choice = Preferences::GetInt(kAutoJumpKey, -1);
        if (choice == 0 || choice == 1)
            autoJumpChoice = choice;
        else
            Log::Warning("PauseMenu: the preference {} is neither 0 nor 1; auto-jump follows the "
                         "device until it is chosen again",
                         kAutoJumpKey);
    }
    lookSpeed = StoredChoice(kLookSpeedKey, 100, ValidLookSpeed);
    vibration = StoredChoice(kVibrationKey, 1, ValidSwitch) == 1;
}

// The preference holds whole percent and the renderer a share: 75 becomes 0.75, and 0 stays 0 for
// Auto.
void PauseMenu::LoadRenderScaleChoice() {
    RenderScale::choice =
        static_cast<float>(StoredChoice(kRenderScaleKey, 0, ValidRenderScale)) / 100.0f;
}

void PauseMenu::Start() {
    quickStart_ = start_mode::Read() == StartMode::Quick;
    // The keys are also the preference names under which Collect counts these pickups. They must
    // be in the map before LoadAll, which visits just the entries it finds there.
    uiTexts["Star"] = txt_Stars;
    uiTexts["Coins"] = txt_Coins;
    LoadAll();
}

void PauseMenu::OnDestroy() {
    // A menu that is not the current one must leave the pointer alone, or it would unregister the
    // one in use.
    if (pauseMenu == this) pauseMenu = nullptr;
}

void PauseMenu::Update() {
    const World* w = World::currentWorld;
    if (!w || !w->worldInitialized) return;
    // Read afresh each frame, so a change to the coins that did not go through Collect shows as
    // well.
    if (Text* coins = txt_Coins.Get())
        coins->text = std::to_string(Preferences::GetInt("Coins", 0));
    if (VirtualControls::GetKeyDown("escape")) TogglePause();
    // A controller pulled out mid-game leaves the player without hands: the game waits in the
    // menu until they pick up another device.
    if (Gamepad::disconnectedThisFrame() && !paused) {
        Log::Info("PauseMenu: the controller was disconnected; pausing");
        TogglePause();
    }
    // Mode 1 means the options page is open. This refresh is what makes a changed option visible.
    if (mode == 1) SetOptionsText();
}

// Opens on the main page or closes everything. All pages are hidden on closing, so the next
// opening does not find a leftover page beside the main one.
void PauseMenu::TogglePause() {
    mode = 0;
    paused = !paused;
    if (!paused) {
        Log::Info("zxcxzc dy");
        Show(menuObj, false);
        Show(mainObj, false);
        Show(optionsObj, false);
        Show(newLvlObj, false);
    } else {
        ++timesOpened_;
        Show(menuObj, true);
        Show(mainObj, true);
    }
}

// Goes back one level: from the options or the new-world page to the main page, and from the main
// page to the game. The pages are tested first because the game is also paused while they are
// open. Does nothing when the menu is closed.
void PauseMenu::Back() {
    const SceneObject* options = optionsObj.Get();
    const SceneObject* newWorld = newLvlObj.Get();
    if (options && options->activeSelf()) {
        CloseOptions();
    } else if (newWorld && newWorld->activeSelf()) {
        Show(newLvlObj, false);
        Show(mainObj, true);
    } else if (paused) {
        UnPauseGame();
    }
}

void PauseMenu::ViewOptions() {
    mode = 1;
    Show(optionsObj, true);
    Show(mainObj, false);
}

void PauseMenu::CloseOptions() {
    mode = 0;
    Show(optionsObj, false);
    Show(mainObj, true);
}

// Closes the menu whatever its state, unlike TogglePause, so calling it twice does not open it
// again.
void PauseMenu::UnPauseGame() {
    paused = false;
    mode = 0;
    Show(menuObj, false);
    Show(mainObj, false);
    Show(optionsObj, false);
}

void PauseMenu::ChangeGraphicsMode() {
    World* w = World::currentWorld;
    if (!w) {
        Log::Warning("PauseMenu: no world to change the graphics mode of");
        return;
    }
    w->ChangeGraphicsMode();
}

void PauseMenu::ToggleMusic() {
    // The flag changes even without an audio source, so the option's label and the saved value
    // still follow the player.
    music = !music;
    AudioSource* m = _music.Get();
    if (!m) return;
    if (!music) {
        if (m->isPlaying()) m->Pause();
    } else {
        m->Play();
    }
}

// Kept in memory only; the world reads it through readMenuOptions when it needs the value for the
// save file.
void PauseMenu::ToggleInvertMouse() {
    invertMouse = !invertMouse;
}

void PauseMenu::ToggleAutoJump() {
    // Flips what is in effect, not the stored number. On a touch device with no choice made,
    // auto-jump is on, so the first press stores 0 and not 1. From then on the device no longer
    // decides.
    autoJumpChoice = AutoJumpOn() ? 0 : 1;
    Preferences::SetInt(kAutoJumpKey, autoJumpChoice);
}

void PauseMenu::ToggleStartMode() {
    quickStart_ = !quickStart_;
    start_mode::Store(quickStart_ ? StartMode::Quick : StartMode::Classic);
}

void PauseMenu::ChangeViewDistance() {
    World* w = World::currentWorld;
    if (!w) {
        Log::Warning("PauseMenu: no world to change the view distance of");
        return;
    }
    // A distance the command line set outside the menu's range starts over at the nearest.
    const int now = static_cast<int>(std::lround(w->viewDistance));
    // Steps by one whole unit and wraps from the farthest to the nearest. The current distance is
    // rounded first, so 5.6 counts as 6 and goes on to 7 when both lie within the range.
    const int next = now >= kMaxViewDistance || now < kMinViewDistance ? kMinViewDistance : now + 1;
    w->SetViewDistance(static_cast<float>(next));
    Preferences::SetInt(kViewDistanceKey, next);
}

void PauseMenu::ChangeLookSpeed() {
    lookSpeed = NextOf(lookSpeed, kLookSpeeds);
    Preferences::SetInt(kLookSpeedKey, lookSpeed);
}

void PauseMenu::ToggleVibration() {
    vibration = !vibration;
    Preferences::SetInt(kVibrationKey, vibration ? 1 : 0);
}

void PauseMenu::ChangeRenderScale() {
    // The share is a float, so times 100 it can land slightly off the whole percent; rounding
    // makes it comparable with the list.
    const int now = static_cast<int>(std::lround(RenderScale::choice * 100.0f));
    // Auto, then each share, then Auto again.
    int next = 0;
    if (now <= 0) {
        next = kRenderScales[0];
    } else {
        const size_t n = std::size(kRenderScales);
        // Both the last share and a value missing from the list leave next at 0, which is Auto.
        for (size_t i = 0; i < n; ++i)
            if (kRenderScales[i] == now) next = i + 1 < n ? kRenderScales[i + 1] : 0;
    }
    RenderScale::choice = static_cast<float>(next) / 100.0f;
    Preferences::SetInt(kRenderScaleKey, next);
}

// An explicit choice wins. While there is none, auto-jump is on once the interface has seen a
// touch, so the answer can change during play.
bool PauseMenu::AutoJumpOn() const {
    if (autoJumpChoice >= 0) return autoJumpChoice == 1;
    return UserInterface::Get().touchSeen();
}

// Puts the loading panel up and leaves the actual work to Quitzies two seconds later, so the panel
// is on screen before saving and loading begin.
void PauseMenu::QuitToTitle() {
    Time::timeScale = 1.0f;
    Show(LoadingObj, true);
    Invoke("Quitzies", 2.0f);
    Log::Info("one  ");
}

void PauseMenu::Quitzies() {
    Time::timeScale = 1.0f;
    Log::Info("two ");
    // The title screen has no world to save at quit, so what was built since the last save would
    // be lost if the player left from there. When the file cannot be written the player stays in
    // the game, with the world intact, rather than losing it on the way out.
    if (World* w = World::currentWorld) {
        // The save has to succeed before the scene is changed. On failure the loading panel from
        // QuitToTitle is taken down again, as it would otherwise cover the game the player stays
        // in. With no world there is nothing to save and the title loads directly.
        if (!w->SaveWorld()) {
            Log::Error("PauseMenu: the world could not be saved; staying in the game");
            Show(LoadingObj, false);
            return;
        }
    }
    SceneManager::LoadScene(kTitleSceneIndex);
}

void PauseMenu::SetOptionsText() {
    static const char* const kGraphics[] = {"Graphics: Fast", "Graphics: Fancy",
                                            "Graphics: Insane"};
    if (const World* w = World::currentWorld) {
        const int g = static_cast<int>(w->gMode);
        // The check keeps the index inside the three labels; for another mode the text stays as it
        // was.
        if (g >= 0 && g <= 2) SetTexts(graphicsTexts, kGraphics[g]);
    }
    SetTexts(musicTexts, music ? "Music: ON" : "Music: OFF");
    SetTexts(invMouseTexts, invertMouse ? "Invert Mouse Y: ON" : "Invert Mouse Y: OFF");
    SetTexts(autoJumpTexts, AutoJumpOn() ? "Auto-Jump: ON" : "Auto-Jump: OFF");
    SetTexts(startModeTexts, quickStart_ ? "Start: Quick" : "Start: Classic");
    if (const World* w = World::currentWorld)
        SetTexts(viewDistanceTexts, "View Distance: " + std::to_string(static_cast<int>(
                                                            std::lround(w->viewDistance))));
    SetTexts(lookSpeedTexts, "Look Speed: " + std::to_string(lookSpeed) + "%");
    SetTexts(vibrationTexts, vibration ? "Vibration: ON" : "Vibration: OFF");
    // Auto names what it picked for this screen.
    const int inUse = static_cast<int>(std::lround(RenderScale::inUse * 100.0f));
    SetTexts(renderScaleTexts, RenderScale::choice > 0.0f
                                   ? "Render Scale: " + std::to_string(inUse) + "%"
                                   : "Render Scale: Auto (" + std::to_string(inUse) + "%)");
}

// One option can have several labels, which all get the same text; empty references are passed
// over.
void PauseMenu::SetTexts(const std::vector<Ref<Text>>& texts, const std::string& msg) {
    for (const Ref<Text>& r : texts)
        if (Text* t = r.Get()) t->text = msg;
}

// True while the menu is open or a modal panel that pauses the world is. Static, so callers need
// no menu: with none registered only the panels count.
bool PauseMenu::WorldHeld() {
    const PauseMenu* menu = registered_.Get();
    return (menu && menu->paused) || ModalPanel::AnyPausingWorld();
}

// The type serves as preference key and as label key at once. The count is stored before the label
// is updated, and the saturating add keeps it at its limit instead of letting it wrap round.
void PauseMenu::Collect(const std::string& type) {
    const int n = AddOneSaturating(Preferences::GetInt(type, 0));
    Preferences::SetInt(type, n);
    UpdateUI(type, n);
}

void PauseMenu::LoadAll() {
    // A pickup never collected has no preference yet and shows 0.
    for (const auto& [key, label] : uiTexts) UpdateUI(key, Preferences::GetInt(key, 0));
}

void PauseMenu::UpdateUI(const std::string& type, int count) {
    auto it = uiTexts.find(type);
    // Kinds without a label are normal: Collect has already counted them, and there is just
    // nothing to draw.
    if (it == uiTexts.end()) return;
    if (Text* t = it->second.Get()) t->text = std::to_string(count);
}

namespace {

// The save file keeps the music and mouse options; the world reads and restores them here.
[[maybe_unused]] const bool kWorldLinked = [] {
    // Runs during static initialisation, before a menu exists, so the hooks look up the current
    // menu at each call instead of capturing one.
    WorldLinks& links = WorldLinks::Get();
    links.readMenuOptions = []() -> std::optional<WorldLinks::MenuOptions> {
        if (const PauseMenu* pm = PauseMenu::pauseMenu)
            return WorldLinks::MenuOptions{pm->music, pm->invertMouse};
        // No value tells the world that there is no menu to ask, which differs from both options
        // being off.
        return std::nullopt;
    };
    links.writeMenuOptions = [](WorldLinks::MenuOptions o) {
        if (PauseMenu* pm = PauseMenu::pauseMenu) {
            pm->music = o.music;
            pm->invertMouse = o.invertMouse;
        }
    };
    return true;
}();

} // namespace
