#include "game/scenes/PauseMenuPanels.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuStyle.h"
#include "game/menus/NewWorldSizePicker.h"
#include "game/menus/PauseMenu.h"
#include "game/world/World.h"
#include "game/world/WorldSizes.h"

using namespace engine;
namespace ms = menu_style;

namespace {

// Counters sit at the top centre, clear of the touch screen's pause and inventory buttons in the
// corners, and let touches through to the view below them.
Text* AddCounter(Scene& scene, SceneObject* canvas, const char* name, const char* icon,
                 glm::vec4 iconColour, float x) {
    SceneObject* panel =
        ms::MakeRect(scene, canvas, name, {1.0f, 1.0f}, {x, -24}, {200, 64}, ms::kPanel);
    panel->GetComponent<Image>()->raycastTarget = false;
    ms::MakeLabel(scene, panel, std::string(name) + "Icon", icon, {0.0f, 0.5f}, {10, 0}, {50, 56},
                  38, iconColour);
    Text* t = ms::MakeLabel(scene, panel, std::string(name) + "Text", "0", {1.0f, 0.5f}, {-14, 0},
                            {130, 56}, 34, glm::vec4(1.0f), TextAnchor::MiddleRight);
    return t;
}

} // namespace

void BuildPauseMenuPanels(Scene& scene, PauseMenu& menu, World& world) {
    Ref<PauseMenu> pm = menu.ref<PauseMenu>();
    auto call = [pm](void (PauseMenu::*op)()) {
        return [pm, op] {
            if (PauseMenu* p = pm.Get()) (p->*op)();
        };
    };
    auto show = [](Ref<SceneObject> obj, bool on) {
        return [obj, on] {
            if (SceneObject* o = obj.Get()) o->SetActive(on);
        };
    };

    // The counters sit top right, clear of the display's own counters at the top centre, with
    // the display's elements and under the loading screen. The menu's pages are above everything,
    // the loading screen too (it stays a few seconds after the player can move, and so could hide
    // a menu opened then).
    SceneObject* counters = ms::MakeCanvas(scene, "CountersCanvas", 10);
    SceneObject* canvas = ms::MakeCanvas(scene, "PauseCanvas", 200);
    menu.txt_Stars =
        AddCounter(scene, counters, "StarCounter", "\u2605", {0.6f, 0.85f, 1.0f, 1.0f}, -240)
            ->ref<Text>();
    menu.txt_Coins =
        AddCounter(scene, counters, "CoinCounter", "\u25CF", {1.0f, 0.82f, 0.2f, 1.0f}, -24)
            ->ref<Text>();

    // The shade lets touches through, so the touch screen's pause button closes the menu again.
    SceneObject* menuObj = ms::MakeCover(scene, canvas, "Menu", ms::kShade);
    menuObj->GetComponent<Image>()->raycastTarget = false;
    menuObj->AddComponent<FocusScope>()->onBack.AddListener(call(&PauseMenu::Back));

    SceneObject* mainObj = ms::MakeCard(scene, menuObj, "MainPage", {540, 540});
    ms::MakeLabel(scene, mainObj, "MainTitle", "Paused", {0.5f, 1.0f}, {0, -24}, {500, 80}, 56);
    const float top = -130.0f, step = 100.0f;
    ms::MakeButton(scene, mainObj, "ResumeButton", "Resume", {0.5f, 1.0f}, {0, top},
                   call(&PauseMenu::UnPauseGame));
    ms::MakeButton(scene, mainObj, "OptionsButton", "Options", {0.5f, 1.0f}, {0, top - step},
                   call(&PauseMenu::ViewOptions));
    Button* newWorldBtn = ms::MakeButton(scene, mainObj, "NewWorldButton", "New World...",
                                         {0.5f, 1.0f}, {0, top - 2 * step}, nullptr);
    ms::MakeButton(scene, mainObj, "QuitToTitleButton", "Quit to Title", {0.5f, 1.0f},
                   {0, top - 3 * step}, call(&PauseMenu::QuitToTitle));

    SceneObject* optionsObj = ms::MakeCard(scene, menuObj, "OptionsPage", {620, 740});
    ms::MakeLabel(scene, optionsObj, "OptionsTitle", "Options", {0.5f, 1.0f}, {0, -24}, {500, 80},
                  56);
    const glm::vec2 wide{560, 84};
    Button* g = ms::MakeButton(scene, optionsObj, "GraphicsButton", "Graphics: Fast", {0.5f, 1.0f},
                               {0, top}, call(&PauseMenu::ChangeGraphicsMode), wide);
    Button* mu = ms::MakeButton(scene, optionsObj, "MusicButton", "Music: ON", {0.5f, 1.0f},
                                {0, top - step}, call(&PauseMenu::ToggleMusic), wide);
    Button* inv =
        ms::MakeButton(scene, optionsObj, "InvertMouseButton", "Invert Mouse Y: OFF", {0.5f, 1.0f},
                       {0, top - 2 * step}, call(&PauseMenu::ToggleInvertMouse), wide);
    Button* aj = ms::MakeButton(scene, optionsObj, "AutoJumpButton", "Auto-Jump: OFF", {0.5f, 1.0f},
                                {0, top - 3 * step}, call(&PauseMenu::ToggleAutoJump), wide);
    Button* vd =
        ms::MakeButton(scene, optionsObj, "ViewDistanceButton", "View Distance: 6", {0.5f, 1.0f},
                       {0, top - 4 * step}, call(&PauseMenu::ChangeViewDistance), wide);
    ms::MakeButton(scene, optionsObj, "BackButton", "Back", {0.5f, 1.0f}, {0, top - 5 * step},
                   call(&PauseMenu::CloseOptions), wide);
    menu.graphicsTexts = {ms::CaptionOf(*g)->ref<Text>()};
    menu.musicTexts = {ms::CaptionOf(*mu)->ref<Text>()};
    menu.invMouseTexts = {ms::CaptionOf(*inv)->ref<Text>()};
    menu.autoJumpTexts = {ms::CaptionOf(*aj)->ref<Text>()};
    menu.viewDistanceTexts = {ms::CaptionOf(*vd)->ref<Text>()};

    // A fresh world in place of this one, behind a second question.
    // The new world's size comes first, each with the memory it takes.
    SceneObject* newLvlObj = ms::MakeCard(scene, menuObj, "NewWorldPage", {760, 620});
    ms::MakeLabel(scene, newLvlObj, "NewWorldTitle", "Start a new world?", {0.5f, 1.0f}, {0, -30},
                  {720, 80}, 48);
    ms::MakeLabel(scene, newLvlObj, "NewWorldNote", "This world will be gone for good.",
                  {0.5f, 1.0f}, {0, -105}, {720, 50}, 30, {0.8f, 0.85f, 0.9f, 1.0f});
    auto* picker = newLvlObj->AddComponent<NewWorldSizePicker>();
    Ref<NewWorldSizePicker> pick = picker->ref<NewWorldSizePicker>();
    for (size_t i = 0; i < kWorldSizes.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 235.0f;
        Button* b =
            ms::MakeButton(scene, newLvlObj, std::string(kWorldSizes[i].name) + "SizeButton",
                           kWorldSizes[i].name, {0.5f, 1.0f}, {x, -160},
                           [pick, i] {
                               if (NewWorldSizePicker* p = pick.Get())
                                   p->Select(static_cast<int>(i));
                           },
                           {215, 140});
        Text* caption = ms::CaptionOf(*b);
        caption->fontSize = 28;
        picker->sizeFaces.push_back(b->sceneObject().GetComponent<Image>()->ref<Image>());
        picker->sizeTexts.push_back(caption->ref<Text>());
    }
    picker->warningText = ms::MakeLabel(scene, newLvlObj, "NewWorldWarning", "", {0.5f, 1.0f},
                                        {0, -320}, {720, 44}, 26)
                              ->ref<Text>();
    ms::MakeButton(scene, newLvlObj, "NewWorldConfirmButton", "New World", {0.5f, 1.0f}, {0, -380},
                   [pick] {
                       if (NewWorldSizePicker* p = pick.Get()) p->StartNewWorld();
                   });
    Button* cancel = ms::MakeButton(scene, newLvlObj, "NewWorldCancelButton", "Cancel",
                                    {0.5f, 1.0f}, {0, -480}, nullptr);
    cancel->onClick.AddListener(show(newLvlObj->ref(), false));
    cancel->onClick.AddListener(show(mainObj->ref(), true));
    newWorldBtn->onClick.AddListener(show(mainObj->ref(), false));
    newWorldBtn->onClick.AddListener(show(newLvlObj->ref(), true));

    SceneObject* gameOver = ms::MakeCover(scene, canvas, "GameOver", {0.35f, 0.02f, 0.02f, 0.8f});
    gameOver->AddComponent<FocusScope>();
    ms::MakeLabel(scene, gameOver, "GameOverTitle", "Game Over", {0.5f, 0.5f}, {0, 120},
                  {1000, 160}, 120);
    ms::MakeButton(scene, gameOver, "GameOverTitleButton", "Back to Title", {0.5f, 0.5f}, {0, -60},
                   call(&PauseMenu::QuitToTitle));

    SceneObject* loadingObj =
        ms::MakeCover(scene, canvas, "LeavingScreen", {0.06f, 0.08f, 0.11f, 0.94f});
    ms::MakeLabel(scene, loadingObj, "LeavingText", "Saving...", {0.5f, 0.5f}, {0, 0}, {800, 100},
                  60);

    // Each one frees the pointer and rests the player while it shows; behind the menu and the
    // leaving screen the world waits too.
    menuObj->AddComponent<ModalPanel>()->pausesWorld = true;
    loadingObj->AddComponent<ModalPanel>()->pausesWorld = true;
    gameOver->AddComponent<ModalPanel>();
    for (SceneObject* o : {menuObj, mainObj, optionsObj, newLvlObj, gameOver, loadingObj})
        o->SetActive(false);
    menu.menuObj = menuObj->ref();
    menu.mainObj = mainObj->ref();
    menu.optionsObj = optionsObj->ref();
    menu.newLvlObj = newLvlObj->ref();
    menu.GameOver = gameOver->ref();
    menu.LoadingObj = loadingObj->ref();
    menu._music = world.music;
}
