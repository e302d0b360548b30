// The title scene: the game's name over the slowly circling island, the coin count, the buttons
// that start a game, and the loading panel shown while the game scene is prepared.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuStyle.h"
#include "game/menus/TitleScreenManager.h"
#include "game/scenes/SceneList.h"
#include "game/scenes/TitleBackdrop.h"
#include "game/scenes/TitleLinks.h"

using namespace engine;
namespace ms = menu_style;

void BuildTitleScene(Scene& scene) {
    BuildTitleBackdrop(scene);

    SceneObject* managerObj = scene.CreateObject("TitleScreenManager");
    TitleScreenManager* manager = managerObj->AddComponent<TitleScreenManager>();
    Ref<TitleScreenManager> m = manager->ref<TitleScreenManager>();
    // A button press after the manager is gone does nothing.
    auto call = [m](void (TitleScreenManager::*op)()) {
        return [m, op] {
            if (TitleScreenManager* t = m.Get()) (t->*op)();
        };
    };
    auto start = [m](bool survival) {
        return [m, survival] {
            if (TitleScreenManager* t = m.Get()) t->LoadGame(survival);
        };
    };
    auto open = [m](void (TitleScreenManager::*op)(const std::string&), std::string url) {
        return [m, op, url] {
            if (TitleScreenManager* t = m.Get()) (t->*op)(url);
        };
    };

    SceneObject* canvas = ms::MakeCanvas(scene, "Canvas", 0);
    // Below the strip along the top edge, where the banner shows: on a short phone screen the
    // banner is a larger share of the height than on a desktop.
    ms::MakeLabel(scene, canvas, "Title", "BLOCKVALE", {0.5f, 1.0f}, {0, -130}, {1400, 200}, 160);
    ms::MakeLabel(scene, canvas, "Tagline", "build, dig and survive", {0.5f, 1.0f}, {0, -290},
                  {1000, 60}, 40, {0.95f, 0.97f, 1.0f, 1.0f});

    // The coin count in the top right corner.
    SceneObject* coins =
        ms::MakeRect(scene, canvas, "CoinPanel", {1.0f, 1.0f}, {-30, -30}, {220, 70}, ms::kPanel);
    ms::MakeLabel(scene, coins, "CoinIcon", "\u25CF", {0.0f, 0.5f}, {14, 0}, {50, 60}, 40,
                  {1.0f, 0.82f, 0.2f, 1.0f});
    Text* coinText = ms::MakeLabel(scene, coins, "CoinText", "0", {1.0f, 0.5f}, {-16, 0}, {140, 60},
                                   36, glm::vec4(1.0f), TextAnchor::MiddleRight);
    manager->Coin_Text = coinText->ref<Text>();

    // The buttons stand on the left; the island shows on the right as the camera circles it.
    canvas->AddComponent<FocusScope>();
    SceneObject* menu = ms::MakeCard(scene, canvas, "MainButtons", {520, 440});
    menu->GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {90, -110}, {526, 446});
    const float step = 100.0f;
    ms::MakeButton(scene, menu, "PlayButton", "Play", {0.5f, 1.0f}, {0, -30}, start(false));
    ms::MakeButton(scene, menu, "PlaySurvivalButton", "Play Survival", {0.5f, 1.0f},
                   {0, -30 - step}, start(true));
    Button* reset =
        ms::MakeButton(scene, menu, "ResetSurvivalButton", "Reset Survival Data", {0.5f, 1.0f},
                       {0, -30 - 2 * step}, call(&TitleScreenManager::resetWorldData));
    ms::MakeButton(scene, menu, "QuitButton", "Quit", {0.5f, 1.0f}, {0, -30 - 3 * step},
                   call(&TitleScreenManager::QuitGame));

    // The reset happens only when the next game starts; until then the player is told so.
    SceneObject* note = scene.CreateObject("ResetNote", &canvas->transform());
    note->AddComponent<RectTransform>()->Place({0.0f, 0.5f}, {90, -365}, {526, 40});
    ms::MakeLabel(scene, note, "ResetNoteText",
                  "The next survival game starts with an empty inventory", {0.5f, 0.5f}, {0, 0},
                  {526, 40}, 22, {1.0f, 0.95f, 0.7f, 1.0f});
    note->SetActive(false);
    reset->onClick.AddListener([n = note->ref()] {
        if (SceneObject* o = n.Get()) o->SetActive(true);
    });

    const TitleLinks& links = TitleLinks::Get();
    const glm::vec2 linkSize{260, 64};
    ms::MakeButton(scene, canvas, "MoreGamesButton", "More Games", {0.0f, 0.0f}, {30, 30},
                   open(&TitleScreenManager::Promo, links.moreGames), linkSize);
    ms::MakeButton(scene, canvas, "WebsiteButton", "Website", {1.0f, 0.0f}, {-30, 30},
                   open(&TitleScreenManager::VisitURL, links.website), linkSize);

    SceneObject* loading =
        ms::MakeCover(scene, canvas, "LoadingScreen", {0.06f, 0.08f, 0.11f, 0.94f});
    ms::MakeLabel(scene, loading, "LoadingText", "Loading...", {0.5f, 0.5f}, {0, 0}, {800, 100},
                  60);
    loading->SetActive(false);
    manager->LoadingScreen = loading->ref();
}
