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

    static TitleScreenManager*& Instance;
    static bool& isSurvivalMode;
    static bool& IsresetSurvivalData;

    engine::Ref<engine::SceneObject> LoadingScreen;
    engine::Ref<engine::Text> Coin_Text;
    // Where Quit cannot end the program (a browser tab): the card Quit shows instead, and its
    // text, which says "Saving..." until what was saved is kept, then that the tab may close.
    engine::Ref<engine::SceneObject> QuitCard;
    engine::Ref<engine::Text> QuitCardText;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the loading panel and loads the game scene two seconds later.
    void LoadGame(bool isSurvival);
    void loadscene();
    // Ends the program; where it cannot, saves and shows QuitCard.
    void QuitGame();
    void CloseQuitCard();
    // The collected-items inventory of the next game starts empty (it reads and clears the flag).
    void resetWorldData();
    void VisitURL(const std::string& url);
    void Promo(const std::string& url);
    void UpdateCoins(int values);

    const char* TypeName() const override { return "TitleScreenManager"; }

  private:
    // The registered title screen as a handle that empties with it (see PauseMenu).
    static engine::Ref<TitleScreenManager>& registered_;
    bool quitCardSettled_ = false;
};
