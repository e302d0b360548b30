#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UserInterface.h"
#include "game/menus/MenuStyle.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
namespace ms = menu_style;

namespace {

class MenuStyleTest : public SceneFixture {};

TEST_F(MenuStyleTest, AMenuCanvasScalesItselfBesideAnEarlierCanvas) {
    // The game's own screen elements come first in the scene, with a scaler of their own; the
    // objects wake when the scene is built, as a scene builder's do.
    scene->BeginDeferAwake();
    auto* hud = scene->CreateObject("Hud")->AddComponent<CanvasScaler>();
    SceneObject* menu = ms::MakeCanvas(*scene, "Menu", 10);
    scene->EndDeferAwake();
    Input::SetScreenSize({2400, 1080});
    Step();
    EXPECT_FLOAT_EQ(menu->GetComponent<CanvasScaler>()->scaleFactor, 1.08f);
    EXPECT_FLOAT_EQ(hud->scaleFactor, 1.0f);
}

TEST_F(MenuStyleTest, AButtonIsPressedByItsFaceNotByItsCaptionOrEdge) {
    Input::SetScreenSize({1000, 1000});
    SceneObject* canvas = ms::MakeCanvas(*scene, "Menu", 0);
    int clicks = 0;
    Button* b = ms::MakeButton(*scene, canvas, "Ok", "OK", {0.5f, 0.5f}, {0, 0}, [&] { ++clicks; });
    Step();
    EXPECT_EQ(ms::CaptionOf(*b)->text, "OK");
    // Over the caption and the green edge alike, the hit is the button's own face.
    for (glm::vec2 at : {glm::vec2(500, 500), glm::vec2(500, 460)})
        EXPECT_EQ(UserInterface::HitTest(*scene, at), b->sceneObject().GetComponent<Image>());
    Input::SetMousePosition({500, 500});
    Input::SetMouseButton(0, true);
    Step();
    EXPECT_TRUE(b->pressed());
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_EQ(clicks, 1);
}

} // namespace
