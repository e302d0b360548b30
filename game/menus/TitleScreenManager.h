#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

// The title screen: shows the coin count and starts a game in normal or survival mode. Its two
// flags outlive scene loads: they carry the chosen game mode into the game scene.
class TitleScreenManager : public engine::Behaviour {
  public:
    TitleScreenManager();

    static TitleScreenManager* Instance;
    static bool isSurvivalMode;
    static bool IsresetSurvivalData;

    engine::Ref<engine::SceneObject> LoadingScreen;
    engine::Ref<engine::Text> Coin_Text;

    void Start() override;
    void OnDestroy() override;

    // Shows the loading panel and loads the game scene two seconds later.
    void LoadGame(bool isSurvival);
    void loadscene();
    void QuitGame();
    // The collected-items inventory of the next game starts empty (it reads and clears the flag).
    void resetWorldData();
    void VisitURL(const std::string& url);
    void Promo(const std::string& url);
    void UpdateCoins(int values);

    const char* TypeName() const override { return "TitleScreenManager"; }

  private:
    // The registered title screen as a handle that empties with it (see PauseMenu).
    static engine::Ref<TitleScreenManager> registered_;
};
