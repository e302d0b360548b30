#include "game/scenes/PauseMenuPanels.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuStyle.h"
#include "game/menus/NewWorldSizePicker.h"
#include "game/menus/PauseMenu.h"
#include "game/scenes/OptionRows.h"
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

    // Buttons a thumb's size apart (MenuStyle): four of them and the title on a phone's short
    // side.
    const float top = -120.0f, step = ms::kButtonSize.y + ms::kButtonGap;
    SceneObject* mainObj = ms::MakeCard(scene, menuObj, "MainPage", {540, -top + 4 * step + 6});
    ms::MakeLabel(scene, mainObj, "MainTitle", "Paused", {0.5f, 1.0f}, {0, -20}, {500, 80}, 56);
    ms::MakeButton(scene, mainObj, "ResumeButton", "Resume", {0.5f, 1.0f}, {0, top},
                   call(&PauseMenu::UnPauseGame));
    ms::MakeButton(scene, mainObj, "OptionsButton", "Options", {0.5f, 1.0f}, {0, top - step},
                   call(&PauseMenu::ViewOptions));
    Button* newWorldBtn = ms::MakeButton(scene, mainObj, "NewWorldButton", "New World...",
                                         {0.5f, 1.0f}, {0, top - 2 * step}, nullptr);
    ms::MakeButton(scene, mainObj, "QuitToTitleButton", "Quit to Title", {0.5f, 1.0f},
                   {0, top - 3 * step}, call(&PauseMenu::QuitToTitle));

    // The options: rows in two columns, Back beside the title.
    SceneObject* optionsObj = ms::MakeCard(scene, menuObj, "OptionsPage", OptionRows::CardSize());
    optionsObj->GetComponent<RectTransform>()->SetOffset({0, -OptionRows::kBelowMiddle});
    ms::MakeLabel(scene, optionsObj, "OptionsTitle", "Options", {0.5f, 1.0f}, {0, -28}, {500, 80},
                  56);
    ms::MakeButton(scene, optionsObj, "BackButton", "Back", {0.0f, 1.0f}, {27, -10},
                   call(&PauseMenu::CloseOptions), {260, OptionRows::kRowSize.y});
    OptionRows rows(scene, *optionsObj);
    auto row = [&](const char* name, const char* caption, void (PauseMenu::*op)(),
                   std::vector<Ref<Text>>& texts) {
        if (Button* b = rows.Add(name, caption, call(op))) texts = {ms::CaptionOf(*b)->ref<Text>()};
    };
    row("GraphicsButton", "Graphics: Fast", &PauseMenu::ChangeGraphicsMode, menu.graphicsTexts);
    row("MusicButton", "Music: ON", &PauseMenu::ToggleMusic, menu.musicTexts);
    row("InvertMouseButton", "Invert Mouse Y: OFF", &PauseMenu::ToggleInvertMouse,
        menu.invMouseTexts);
    row("AutoJumpButton", "Auto-Jump: OFF", &PauseMenu::ToggleAutoJump, menu.autoJumpTexts);
    row("LookSpeedButton", "Look Speed: 100%", &PauseMenu::ChangeLookSpeed, menu.lookSpeedTexts);
    row("VibrationButton", "Vibration: ON", &PauseMenu::ToggleVibration, menu.vibrationTexts);
    row("RenderScaleButton", "Render Scale: Auto", &PauseMenu::ChangeRenderScale,
        menu.renderScaleTexts);
    // "Render Scale: Auto (100%)" is the longest caption: a size smaller keeps it on its button.
    for (const Ref<Text>& t : menu.renderScaleTexts)
        if (Text* caption = t.Get()) caption->fontSize = 42;
    row("ViewDistanceButton", "View Distance: 6", &PauseMenu::ChangeViewDistance,
        menu.viewDistanceTexts);
    row("StartModeButton", "Start: Quick", &PauseMenu::ToggleStartMode, menu.startModeTexts);

    // A fresh world in place of this one, behind a second question.
    // The new world's size comes first, each with the memory it takes.
    SceneObject* newLvlObj = ms::MakeCard(scene, menuObj, "NewWorldPage", {760, 700});
    ms::MakeLabel(scene, newLvlObj, "NewWorldTitle", "Start a new world?", {0.5f, 1.0f}, {0, -30},
                  {720, 80}, 48);
    ms::MakeLabel(scene, newLvlObj, "NewWorldNote", "This world will be gone for good.",
                  {0.5f, 1.0f}, {0, -105}, {720, 50}, 34, {0.8f, 0.85f, 0.9f, 1.0f});
    auto* picker = newLvlObj->AddComponent<NewWorldSizePicker>();
    Ref<NewWorldSizePicker> pick = picker->ref<NewWorldSizePicker>();
    for (size_t i = 0; i < kWorldSizes.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 240.0f;
        Button* b =
            ms::MakeButton(scene, newLvlObj, std::string(kWorldSizes[i].name) + "SizeButton",
                           kWorldSizes[i].name, {0.5f, 1.0f}, {x, -160},
                           [pick, i] {
                               if (NewWorldSizePicker* p = pick.Get())
                                   p->Select(static_cast<int>(i));
                           },
                           {215, 140});
        Text* caption = ms::CaptionOf(*b);
        caption->fontSize = 32;
        picker->sizeFaces.push_back(b->sceneObject().GetComponent<Image>()->ref<Image>());
        picker->sizeTexts.push_back(caption->ref<Text>());
    }
    picker->warningText = ms::MakeLabel(scene, newLvlObj, "NewWorldWarning", "", {0.5f, 1.0f},
                                        {0, -320}, {720, 44}, 34)
                              ->ref<Text>();
    ms::MakeButton(scene, newLvlObj, "NewWorldConfirmButton", "New World", {0.5f, 1.0f}, {0, -390},
                   [pick] {
                       if (NewWorldSizePicker* p = pick.Get()) p->StartNewWorld();
                   });
    Button* cancel = ms::MakeButton(scene, newLvlObj, "NewWorldCancelButton", "Cancel",
                                    {0.5f, 1.0f}, {0, -390 - step}, nullptr);
    cancel->onClick.AddListener(show(newLvlObj->ref(), false));
    cancel->onClick.AddListener(show(mainObj->ref(), true));
    newWorldBtn->onClick.AddListener(show(mainObj->ref(), false));
    newWorldBtn->onClick.AddListener(show(newLvlObj->ref(), true));

    SceneObject* gameOver = ms::MakeCover(scene, canvas, "GameOver", {0.35f, 0.02f, 0.02f, 0.8f});
    gameOver->AddComponent<FocusScope>();
    ms::MakeLabel(scene, gameOver, "GameOverTitle", "Game Over", {0.5f, 0.5f}, {0, 120},
                  {1000, 160}, 120);
    // Below the crosshair, where a player tapping at creatures would press it by mistake.
    ms::MakeButton(scene, gameOver, "GameOverTitleButton", "Back to Title", {0.5f, 0.5f}, {0, -150},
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
