/*
 * Builds the game's heads-up display and loading screen around a player, then checks them as they
 * are met in play: through screen rectangles, hit tests, clicks and the fields filled in on
 * PlayerIO and PlayerController. The controller stays disabled, so input acts on the interface
 * alone. The loading screen covers the display at first, so tests that click beneath it hide it
 * and run a frame before they do. The axe swing is tested in a scene of its own, with the animator
 * advanced by hand.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenLayout.h"
#include "engine/input/ScreenUnits.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UserInterface.h"
#include "game/assets/AxeHand.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/player/TouchButtons.h"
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
        // Awake waits until the builders have filled in the references, so neither player
        // component wakes up with an empty display.
        scene->BeginDeferAwake();
        controller = player->AddComponent<PlayerController>();
        controller->SetEnabled(false);
        io = player->AddComponent<PlayerIO>();
        // The tests below count on this slot: the frame starts over it, and a block picked from
        // the inventory lands in it.
        io->currentSlot = 2;
        BuildMainSceneHud(*scene, *io, *controller);
        loading = BuildLoadingScreen(*scene);
        scene->EndDeferAwake();
    }
    void ClickAt(glm::vec2 p) {
        // Press and release each get a frame of their own, so the interface sees the button go
        // down and then up at the same point.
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
        // Sprites are stored from index 0 and block numbers start at 1, so block 21 uses entry 20.
        // A slot holding 0 would index out of range.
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
    // Only x changes. The positions are in the frame's local units while the check is in screen
    // pixels, so it holds only if the two agree to within half a pixel.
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
// What a finger presses on a phone, a tablet and a desktop window: at least 44 x 44 points with
// 8 between any two (points are CSS pixels; a desktop knows none, and only the gaps count there),
// with the world showing and with the block inventory open over it.
TEST_F(MainHudTest, EveryTouchTargetIsAThumbsSizeAndApartOnEveryScreen) {
    // The first touch brings the touch buttons and moves the hotbar clear of them.
    Input::TouchEvent(0, TouchPhase::Began, {640, 500});
    Step();
    Input::TouchEvent(0, TouchPhase::Ended, {640, 500});
    Step();
    ASSERT_TRUE(UserInterface::Get().touchSeen());
    struct Target {
        std::string name;
        UiRect rect;
    };
    const struct {
        glm::vec2 screen;
        float pixelsPerPoint;
    } screens[] = {{{1334, 750}, 2.0f},  {{1688, 780}, 2.0f}, {{1830, 824}, 2.0f},
                   {{2360, 1640}, 2.0f}, {{1280, 720}, 0.0f}, {{2400, 1080}, 0.0f}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(testing::Message() << sc.screen.x << " x " << sc.screen.y);
        Input::SetScreenSize(sc.screen);
        Input::SetPixelsPerPoint(sc.pixelsPerPoint);
        OnScreenLayout keys = game::TouchButtons();
        // Key rectangles come out as fractions of the screen and are multiplied by its size below,
        // to share pixel units with the interface's buttons.
        keys.Arrange(sc.screen, UiUnitPixels(sc.screen, sc.pixelsPerPoint));
        for (const bool inventoryOpen : {false, true}) {
            SCOPED_TRACE(inventoryOpen ? "the block inventory open" : "the world");
            io->inventory->SetActive(inventoryOpen);
            loading.screen->SetActive(false);
            // Rectangles are read only after a frame has run with the new screen size and panel
            // state.
            Step();
            std::vector<Target> targets;
            for (const auto& o : scene->objects())
                if (!o->destroyed() && o->activeInHierarchy() && o->GetComponent<Button>())
                    targets.push_back({o->name, o->GetComponent<RectTransform>()->screenRect()});
            for (const ScreenButton& k : keys.buttons) {
                // The world's buttons go while a panel is open (TouchActionsShown).
                if (inventoryOpen && k.name != "Inventory" && k.name != "Pause") continue;
                targets.push_back({"touch " + k.name,
                                   {glm::vec2(k.rect.x, k.rect.y) * sc.screen,
                                    glm::vec2(k.rect.width, k.rect.height) * sc.screen}});
            }
            // Guards against passing on a nearly empty list. With the inventory open, its cells
            // alone make 29 of the 40.
            ASSERT_GE(targets.size(), inventoryOpen ? 40u : 18u);
            const float pt = sc.pixelsPerPoint;
            for (size_t i = 0; i < targets.size(); ++i) {
                const UiRect& a = targets[i].rect;
                EXPECT_GE(a.min.x, 0.0f) << targets[i].name;
                EXPECT_LE(a.max().x, sc.screen.x + 0.5f) << targets[i].name;
                // At 2 pixels per point a button needs 88 pixels each way and a gap of 16. With 0
                // the size check is skipped and the gap is counted in plain pixels.
                if (pt > 0.0f) {
                    EXPECT_GE(a.size.x / pt, 44.0f) << targets[i].name;
                    EXPECT_GE(a.size.y / pt, 44.0f) << targets[i].name;
                }
                for (size_t j = i + 1; j < targets.size(); ++j) {
                    const UiRect& b = targets[j].rect;
                    // The largest of the four signed distances is the gap along the axis that
                    // separates the two best, and it is negative when they overlap. Take one
                    // button at x 0 to 100 and another at 120 to 220 in the same row: the values
                    // are 20, -220 and twice minus the row height, so the gap is 20 pixels, or 10
                    // points at 2 pixels per point.
                    const float gap = std::max({b.min.x - a.max().x, a.min.x - b.max().x,
                                                b.min.y - a.max().y, a.min.y - b.max().y});
                    EXPECT_GE(gap / (pt > 0.0f ? pt : 1.0f), 8.0f)
                        << targets[i].name << " and " << targets[j].name;
                }
            }
        }
    }
    // The setting belongs to Input and not to the scene, so it is put back for the tests that
    // follow.
    Input::SetPixelsPerPoint(0.0f);
}

TEST_F(MainHudTest, InventoryCellsOfferEveryPlaceableBlockAndPutItInTheCurrentSlot) {
    std::vector<int> offered;
    // The inventory is closed here, so inactive children have to be included to find its cells.
    for (Button* b : io->inventory->GetComponentsInChildren<Button>(true)) {
        const std::string& name = b->sceneObject().name;
        // Checks that the name starts with Block before the rest is read as a number, so Block21
        // gives 21.
        ASSERT_EQ(name.rfind("Block", 0), 0u) << name;
        offered.push_back(std::stoi(name.substr(5)));
    }
    // Numbers 1 to 35 without 4 and 8 to 12 leave 29 blocks, and the cells must offer them in this
    // order.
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
    // Slot 1 already holds block 13, so the click moves the selection there from slot 2 and places
    // nothing.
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
    // A copy, so it keeps the rest pose while the animation turns the arm.
    const glm::quat rest = arm->localRotation;
    anim->SetEnabled(true);
    anim->Play("AxeAnimation");
    anim->Advance(game::kAxeSwingSeconds * 0.5f);
    // The dot product of two unit quaternions is 1 or -1 when they are the same rotation, hence
    // the absolute value. Below 0.99 means the arm has turned by more than about 16 degrees.
    EXPECT_LT(std::abs(glm::dot(arm->localRotation, rest)), 0.99f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("AxeAnimation"));
    // Together with the first half this makes 1.05 swings, just past the end, so the animator has
    // gone back to Idle.
    anim->Advance(game::kAxeSwingSeconds * 0.55f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Above 0.9999 leaves less than about 1.6 degrees between the arm and its rest pose.
    EXPECT_GT(std::abs(glm::dot(arm->localRotation, rest)), 0.9999f);
}

} // namespace
