/*
 * Runs the title screen's buttons, coin label and quit card. The constructor registers the
 * handlers by name with text arguments, which are parsed before the typed method runs. Starting a
 * game stores the chosen mode in state shared through GameState, shows the loading panel and
 * schedules the scene change. Quitting either ends the program or saves and opens a card, which
 * Update then watches until storage has settled.
 */
#include "game/menus/TitleScreenManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingCount.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/VirtualControls.h"
#include "engine/io/Preferences.h"
#include "engine/io/StorageFlush.h"
#include "engine/ui/Text.h"
#include "game/state/GameState.h"
#include "game/world/StartMode.h"

using namespace engine;

// These statics are references into GameState::titleScreen, so writing one changes that shared
// state rather than anything owned by this component.
TitleScreenManager*& TitleScreenManager::Instance = GameState::titleScreen.Instance;
Ref<TitleScreenManager>& TitleScreenManager::registered_ = GameState::titleScreen.registered;
bool& TitleScreenManager::isSurvivalMode = GameState::titleScreen.isSurvivalMode;
bool& TitleScreenManager::IsresetSurvivalData = GameState::titleScreen.IsresetSurvivalData;

TitleScreenManager::TitleScreenManager() {
    RegisterMethod("LoadGame", [this](const MethodArgument& a) {
        bool survival = false;
        if (!a.ToBool(survival)) {
            Log::Error("TitleScreenManager.LoadGame wants true or false, not \"{}\"", a.text);
            return;
        }
        LoadGame(survival);
    });
    // LoadGame passes this same string to Invoke, so the two spellings must stay equal.
    RegisterMethod("loadscene", [this] { loadscene(); });
    RegisterMethod("QuitGame", [this] { QuitGame(); });
    RegisterMethod("CloseQuitCard", [this] { CloseQuitCard(); });
    RegisterMethod("resetWorldData", [this] { resetWorldData(); });
    RegisterMethod("VisitURL", [this](const MethodArgument& a) { VisitURL(a.text); });
    RegisterMethod("Promo", [this](const MethodArgument& a) { Promo(a.text); });
    RegisterMethod("UpdateCoins", [this](const MethodArgument& a) {
        float n = 0.0f;
        if (!a.ToNumber(n)) {
            Log::Error("TitleScreenManager.UpdateCoins wants a number, not \"{}\"", a.text);
            return;
        }
        // Casting a float beyond int's range directly is undefined behaviour in C++, hence the
        // saturating conversion.
        UpdateCoins(ToInt32Saturating(n));
    });
}

void TitleScreenManager::Start() {
    // The game scene keeps the pointer for looking around; the title needs it for its buttons.
    VirtualControls::SetCursorLocked(false);
    VirtualControls::SetCursorVisible(true);
    // A live registration is kept, so a second title screen does not replace the first.
    if (!registered_ || registered_->destroyed()) {
        registered_ = ref<TitleScreenManager>();
        Instance = this;
    }
    UpdateCoins(Preferences::GetInt("Coins", 0));
}

void TitleScreenManager::OnDestroy() {
    // Only the registered screen clears the pointer; destroying another one leaves it intact.
    if (Instance == this) Instance = nullptr;
}

void TitleScreenManager::LoadGame(bool isSurvival) {
    isSurvivalMode = isSurvival;
    if (SceneObject* panel = LoadingScreen.Get()) panel->SetActive(true);
    start_mode::StartClock::MarkPlay();
    // The quick start loads the game scene once the loading panel has been drawn.
    Invoke("loadscene", start_mode::Read() == StartMode::Quick ? 0.0f : 2.0f);
}

void TitleScreenManager::loadscene() {
    SceneManager::LoadScene("main");
}

void TitleScreenManager::QuitGame() {
    if (Application::canQuit) {
        Application::Quit();
        return;
    }
    // Saving comes before the card lookup, so preferences are saved even when the scene has no
    // card.
    Preferences::Save();
    SceneObject* card = QuitCard.Get();
    if (!card) {
        Log::Warning("TitleScreenManager: the program cannot quit here and there is no card to "
                     "say so");
        return;
    }
    card->SetActive(true);
    // Cleared on each opening so that Update reports the outcome again.
    quitCardSettled_ = false;
    if (Text* t = QuitCardText.Get()) t->text = "Saving...";
}

void TitleScreenManager::CloseQuitCard() {
    if (SceneObject* card = QuitCard.Get()) card->SetActive(false);
}

void TitleScreenManager::Update() {
    const SceneObject* card = QuitCard.Get();
    // The flag limits the log line and text change to once per opening; a card closed early is
    // ignored.
    if (!card || !card->activeSelf() || quitCardSettled_ || !StorageFlush::Settled()) return;
    quitCardSettled_ = true;
    Log::Info("Title: everything is saved; the tab can be closed");
    if (Text* t = QuitCardText.Get()) t->text = "Saved. You can close this tab.";
}

void TitleScreenManager::resetWorldData() {
    IsresetSurvivalData = true;
}

void TitleScreenManager::VisitURL(const std::string& url) {
    // The opener refuses (and logs) links that are not safe to hand over.
    Application::OpenURL(url);
}

void TitleScreenManager::Promo(const std::string& url) {
    Application::OpenURL(url);
}

// Replaces the stored total instead of adding to it: 5 passed over a saved 20 leaves 5. Without a
// label it returns before writing.
void TitleScreenManager::UpdateCoins(int values) {
    Text* label = Coin_Text.Get();
    if (!label) return;
    Preferences::SetInt("Coins", values);
    label->text = std::to_string(Preferences::GetInt("Coins", 0));
}
