// The desktop game under a locked pointer: the strike aims through the crosshair, a panel frees
// the pointer and rests the player, and a click a panel's button took does nothing in the world.
#include <functional>

#include "engine/input/VirtualControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/player/PlayerHandFixture.h"

using namespace engine;

namespace {

constexpr glm::ivec3 kCell{5, 5, 5};
constexpr glm::vec2 kCentre{640, 360};

class PanelHoldTest : public PlayerHandScene {
  protected:
    void SetUp() override {
        PlayerHandScene::SetUp();
        Input::SetScreenSize({1280, 720});
        Build();
        Set(kCell, 1);
        MakeChunk({0, 0, 0});
        LookDownAt(kCell);
    }
    // A creature box straight ahead of the camera, 2 units off, looking level along +z.
    void CreatureAhead() {
        cameraObj->transform().SetPosition({10.5f, 20.0f, 10.5f});
        cameraObj->transform().SetEulerAngles({0, 0, 0});
        SceneObject* o = scene->CreateObject("Cow");
        o->tag = "Enemy";
        o->transform().SetPosition({10.5f, 20.0f, 13.0f});
        o->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.0f));
        Step();
    }
    // A button over the centre of the screen, on a canvas of its own.
    Button* ButtonAtTheCentre(std::function<void()> onClick) {
        SceneObject* c = scene->CreateObject("Canvas");
        c->AddComponent<Canvas>()->sortOrder = 200;
        SceneObject* b = scene->CreateObject("Resume", &c->transform());
        b->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 100});
        b->AddComponent<Image>();
        auto* button = b->AddComponent<Button>();
        button->onClick.AddListener(std::move(onClick));
        return button;
    }
    // Down and up between two frames, as a quick click arrives.
    void QuickClick(glm::vec2 at) {
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, true);
        Input::SetMouseButton(0, false);
        Step();
        Step();
    }
};

// SDL reports a locked pointer's clicks at a hidden pointer piled up from every move and held
// to the window: at its edge after a turn to the right. The strike goes through the crosshair.
TEST_F(PanelHoldTest, UnderALockedPointerTheStrikeAimsThroughTheCrosshair) {
    CreatureAhead();
    ASSERT_TRUE(VirtualControls::cursorLocked());
    Input::SetMousePosition({1279, 5});
    Click(0);
    EXPECT_EQ(links.struck.size(), 1u);
}

// Each kind of panel: switched by its object (a menu page, the Items panel) or by its canvas
// (the consent panel, the ad overlay). While it shows the pointer is free and visible, the
// player neither walks, looks, breaks nor strikes; once it goes the pointer is locked again.
TEST_F(PanelHoldTest, WhileAPanelShowsThePointerIsFreeAndThePlayerRests) {
    const struct {
        const char* what;
        bool byCanvas;
    } cases[] = {{"a panel object", false}, {"a panel canvas", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* panel = scene->CreateObject("Panel");
        Canvas* canvas = c.byCanvas ? panel->AddComponent<Canvas>() : nullptr;
        panel->AddComponent<ModalPanel>();
        const auto show = [&](bool on) {
            if (canvas)
                canvas->SetEnabled(on);
            else
                panel->SetActive(on);
        };
        show(true);
        Step();
        EXPECT_FALSE(VirtualControls::cursorLocked());
        EXPECT_TRUE(VirtualControls::cursorVisible());

        const glm::vec3 at = player->transform().position();
        const glm::vec3 facing = player->transform().eulerAngles();
        Input::SetKey("w", true);
        Input::MoveMouse({200, 0});
        RunFor(0.3);
        EXPECT_EQ(player->transform().position(), at) << "held: no walking";
        EXPECT_EQ(player->transform().eulerAngles(), facing) << "no looking";
        Click(0);
        EXPECT_EQ(Get(kCell), 1) << "no breaking";
        EXPECT_FALSE(io->retDel->activeSelf()) << "nothing aimed at";

        show(false);
        Step();
        EXPECT_TRUE(VirtualControls::cursorLocked()) << "locked again once it goes";
        EXPECT_FALSE(VirtualControls::cursorVisible());
        RunFor(0.2);
        EXPECT_GT(glm::length(player->transform().position() - at), 0.5f) << "walks on";
        Input::SetKey("w", false);
        Step();
        Destroy(panel);
        Step();
    }
    // The strike too.
    SceneObject* panel = scene->CreateObject("Panel");
    panel->AddComponent<ModalPanel>();
    CreatureAhead();
    Click(0);
    EXPECT_TRUE(links.struck.empty()) << "no striking";
}

// The pause menu's Resume under the crosshair: the click that closes the menu neither breaks the
// block behind it in that frame nor strikes in the next.
TEST_F(PanelHoldTest, AClickThatAButtonTookDoesNothingInTheWorld) {
    const struct {
        const char* what;
        bool creature;
    } cases[] = {{"a block behind", false}, {"a creature behind", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.creature) CreatureAhead();
        PauseMenu* menu = pause;
        Button* resume = ButtonAtTheCentre([menu] { menu->UnPauseGame(); });
        pause->paused = true;
        Step();
        ASSERT_FALSE(VirtualControls::cursorLocked()) << "the menu frees the pointer";
        QuickClick(kCentre);
        EXPECT_FALSE(pause->paused) << "Resume was clicked";
        EXPECT_EQ(Get(kCell), 1) << "not broken";
        EXPECT_TRUE(links.struck.empty()) << "not struck";
        Destroy(&resume->sceneObject());
        Step(3);
        EXPECT_TRUE(links.struck.empty());
    }
}

} // namespace
