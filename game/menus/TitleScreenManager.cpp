#include "game/menus/TitleScreenManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingCount.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/VirtualControls.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"

using namespace engine;

TitleScreenManager* TitleScreenManager::Instance = nullptr;
Ref<TitleScreenManager> TitleScreenManager::registered_;
bool TitleScreenManager::isSurvivalMode = false;
bool TitleScreenManager::IsresetSurvivalData = false;

TitleScreenManager::TitleScreenManager() {
    RegisterMethod("LoadGame", [this](const MethodArgument& a) {
        bool survival = false;
        if (!a.ToBool(survival)) {
            Log::Error("TitleScreenManager.LoadGame wants true or false, not \"{}\"", a.text);
            return;
        }
        LoadGame(survival);
    });
    RegisterMethod("loadscene", [this] { loadscene(); });
    RegisterMethod("QuitGame", [this] { QuitGame(); });
    RegisterMethod("resetWorldData", [this] { resetWorldData(); });
    RegisterMethod("VisitURL", [this](const MethodArgument& a) { VisitURL(a.text); });
    RegisterMethod("Promo", [this](const MethodArgument& a) { Promo(a.text); });
    RegisterMethod("UpdateCoins", [this](const MethodArgument& a) {
        float n = 0.0f;
        if (!a.ToNumber(n)) {
            Log::Error("TitleScreenManager.UpdateCoins wants a number, not \"{}\"", a.text);
            return;
        }
        UpdateCoins(ToInt32Saturating(n));
    });
}

void TitleScreenManager::Start() {
    // The game scene keeps the pointer for looking around; the title needs it for its buttons.
    VirtualControls::SetCursorLocked(false);
    VirtualControls::SetCursorVisible(true);
    if (!registered_ || registered_->destroyed()) {
        registered_ = ref<TitleScreenManager>();
        Instance = this;
    }
    UpdateCoins(Preferences::GetInt("Coins", 0));
}

void TitleScreenManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TitleScreenManager::LoadGame(bool isSurvival) {
    isSurvivalMode = isSurvival;
    if (SceneObject* panel = LoadingScreen.Get()) panel->SetActive(true);
    Invoke("loadscene", 2.0f);
}

void TitleScreenManager::loadscene() {
    SceneManager::LoadScene("main");
}

void TitleScreenManager::QuitGame() {
    Application::Quit();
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

void TitleScreenManager::UpdateCoins(int values) {
    Text* label = Coin_Text.Get();
    if (!label) return;
    Preferences::SetInt("Coins", values);
    label->text = std::to_string(Preferences::GetInt("Coins", 0));
}
