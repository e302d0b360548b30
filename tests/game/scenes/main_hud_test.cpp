#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UserInterface.h"
#include "game/assets/AxeHand.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/scenes/MainSceneHud.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class MainHudTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Input::SetScreenSize({1280, 720});
        player = scene->CreateObject("Player");
        scene->BeginDeferAwake();
        controller = player->AddComponent<PlayerController>();
        controller->SetEnabled(false);
        io = player->AddComponent<PlayerIO>();
        io->currentSlot = 2;
        BuildMainSceneHud(*scene, *io, *controller);
        loading = BuildLoadingScreen(*scene);
        scene->EndDeferAwake();
    }
    void ClickAt(glm::vec2 p) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, true);
        Step();
        Input::SetMouseButton(0, false);
        Step();
    }

    SceneObject* player = nullptr;
    PlayerController* controller = nullptr;
    PlayerIO* io = nullptr;
    LoadingScreenParts loading;
};

TEST_F(MainHudTest, FillsThePlayersScreenFields) {
    ASSERT_TRUE(controller->HealthBar);
    EXPECT_FLOAT_EQ(controller->HealthBar->fillAmount(), 1.0f);
    EXPECT_EQ(controller->HealthBar->type, ImageType::Filled);
    ASSERT_GE(io->spritesByBlockID.size(), 35u);
    for (int i = 0; i < PlayerIO::kSlots; ++i) {
        Image* icon = io->hotbarBlockSprites[static_cast<size_t>(i)].Get();
        ASSERT_TRUE(icon) << i;
        EXPECT_EQ(icon->sprite, io->spritesByBlockID[(*io->hotbarBlocks)[i] - 1u]) << i;
        if (i > 0) {
            EXPECT_GT(io->indicatorXPositions[i], io->indicatorXPositions[i - 1]);
        }
    }
    // The frame starts over the current slot, and moving its local x moves it to another.
    ASSERT_TRUE(io->indicator);
    auto centreOf = [](SceneObject* o) {
        return o->GetComponent<RectTransform>()->screenRect().center();
    };
    EXPECT_NEAR(centreOf(io->indicator.Get()).x, io->hotbarBlockSprites[2]->screenRect().center().x,
                0.5f);
    io->indicator->transform().localPosition.x = io->indicatorXPositions[7];
    EXPECT_NEAR(centreOf(io->indicator.Get()).x, io->hotbarBlockSprites[7]->screenRect().center().x,
                0.5f);
    ASSERT_TRUE(io->txt_HealthConnection && io->txt_StarConnection);
    EXPECT_EQ(io->txt_HealthConnection->text, "0");
    ASSERT_TRUE(io->inventory && io->inventory_new && io->inventory_Btn);
    EXPECT_FALSE(io->inventory->activeSelf());
    EXPECT_FALSE(io->inventory_new->activeSelf());
    ASSERT_TRUE(loading.screen && loading.info && loading.shadow);
    EXPECT_EQ(loading.info->text, "Loading");
}

// The collected-items button shares the top right corner with the touch screen's keys.
TEST_F(MainHudTest, TheItemsButtonStaysClearOfTheTouchKeysOnEveryScreenShape) {
    const OnScreenLayout keys = OnScreenLayout::Default();
    for (const glm::vec2 screen :
         {glm::vec2(1280, 720), glm::vec2(844, 390), glm::vec2(2400, 1080), glm::vec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        Input::SetScreenSize(screen);
        Step();
        const UiRect items = io->inventory_Btn->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(items.min.x, 0.0f);
        EXPECT_LE(items.max().x, screen.x);
        EXPECT_LE(items.max().y, screen.y);
        for (const ScreenButton& key : keys.buttons) {
            const glm::vec2 lo = glm::vec2(key.rect.x, key.rect.y) * screen;
            const glm::vec2 hi = lo + glm::vec2(key.rect.width, key.rect.height) * screen;
            const bool apart = items.max().x <= lo.x || items.min.x >= hi.x ||
                               items.max().y <= lo.y || items.min.y >= hi.y;
            EXPECT_TRUE(apart) << key.name;
        }
    }
}

TEST_F(MainHudTest, InventoryCellsOfferEveryPlaceableBlockAndPutItInTheCurrentSlot) {
    std::vector<int> offered;
    for (Button* b : io->inventory->GetComponentsInChildren<Button>(true)) {
        const std::string& name = b->sceneObject().name;
        ASSERT_EQ(name.rfind("Block", 0), 0u) << name;
        offered.push_back(std::stoi(name.substr(5)));
    }
    std::vector<int> want;
    for (int b = 1; b <= 35; ++b)
        if (b != 4 && (b < 8 || b > 12)) want.push_back(b);
    EXPECT_EQ(offered, want);

    // The loading screen lies over everything until the world hides it.
    loading.screen->SetActive(false);
    io->inventory->SetActive(true);
    Step();
    SceneObject* brick = &io->inventory->transform().Find("Block21")->sceneObject();
    ClickAt(brick->GetComponent<RectTransform>()->screenRect().center());
    EXPECT_EQ((*io->hotbarBlocks)[2], 21);
    EXPECT_EQ(io->currentSlot, 2);
    // A block that is already held selects its slot instead.
    SceneObject* trunk = &io->inventory->transform().Find("Block13")->sceneObject();
    ClickAt(trunk->GetComponent<RectTransform>()->screenRect().center());
    EXPECT_EQ(io->currentSlot, 1);
}

TEST_F(MainHudTest, TheLoadingScreenCoversTheDisplayThenTheSlotsTakeTaps) {
    Graphic* hit = UserInterface::HitTest(*scene, {640, 40});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->sceneObject(), loading.screen);
    loading.screen->SetActive(false);
    // Beneath it, a tap on a hotbar slot selects that slot.
    Step();
    ClickAt(io->hotbarBlockSprites[6]->screenRect().center());
    EXPECT_EQ(io->currentSlot, 6);
    // Between the slots the hotbar lets touches through.
    const UiRect a = io->hotbarBlockSprites[6]
                         ->sceneObject()
                         .transform()
                         .parent()
                         ->sceneObject()
                         .GetComponent<RectTransform>()
                         ->screenRect();
    EXPECT_EQ(UserInterface::HitTest(*scene, {a.max().x + 2.0f, a.center().y}), nullptr);
}

TEST(AxeHandTest, TheSwingLeavesTheRestPoseAndComesBackToIt) {
    Scene scene;
    SceneObject* cam = scene.CreateObject("Camera");
    SceneObject* hand = game::BuildAxeHand(scene, cam->transform());
    Animator* anim = hand->GetComponent<Animator>();
    ASSERT_TRUE(anim);
    EXPECT_FALSE(anim->enabled());
    Transform* arm = hand->transform().Find("Arm");
    ASSERT_TRUE(arm && arm->Find("Axe"));
    const glm::quat rest = arm->localRotation;
    anim->SetEnabled(true);
    anim->Play("AxeAnimation");
    anim->Advance(game::kAxeSwingSeconds * 0.5f);
    EXPECT_LT(std::abs(glm::dot(arm->localRotation, rest)), 0.99f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("AxeAnimation"));
    anim->Advance(game::kAxeSwingSeconds * 0.55f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_GT(std::abs(glm::dot(arm->localRotation, rest)), 0.9999f);
}

} // namespace
