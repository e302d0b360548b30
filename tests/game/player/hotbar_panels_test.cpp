/*
 * Drives the hotbar and the panels around it through keys, wheel and direct calls, then reads the
 * results from the scene objects. The selected slot decides where the indicator frame stands, and
 * the block list decides which icons the slots show. The two inventory panels share the player's
 * controls switch, so the order in which they open and close matters. The remaining tests cover
 * the delayed cursor lock after escape and the counters kept in the preferences.
 */
#include <string>
#include <vector>

#include "engine/input/VirtualControls.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/game/player/PlayerHandFixture.h"

using namespace engine;

namespace {

class HotbarPanelsTest : public PlayerHandScene {};

// Nine slots form a ring: 8 + 1 gives 0 and 0 - 1 gives 8. Steps count in either direction, but
// only with the ad layer on. The counter is not reset by an interstitial: seven steps leave it at
// 7, with requests made at 3 and 6.
TEST_F(HotbarPanelsTest, ScrollWrapsAndEveryThirdStepAsksForAnInterstitial) {
    const struct {
        const char* what;
        bool adFacade;
        int start;
        std::vector<float> wheel;
        int wantSlot, wantCounter, wantInterstitials;
    } cases[] = {
        {"up from 8", false, 8, {1}, 0, 0, 0},
        {"down from 0", false, 0, {-1}, 8, 0, 0},
        {"up twice from 3", false, 3, {1, 1}, 5, 0, 0},
        {"three steps, no ad layer: not counted", false, 0, {1, -1, 1}, 1, 0, 0},
        {"two steps with the ad layer", true, 0, {1, 1}, 2, 2, 0},
        {"the third step", true, 0, {1, -1, -1}, 8, 3, 1},
        {"the sixth step", true, 0, {1, 1, 1, 1, 1, 1, 1}, 7, 7, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects a counter that holds its own steps alone, so it starts from a new
        // scene.
        Fresh();
        Build();
        links.adFacade = c.adFacade;
        io->currentSlot = c.start;
        for (float w : c.wheel) Wheel(w);
        Step();
        EXPECT_EQ(io->currentSlot, c.wantSlot);
        EXPECT_EQ(io->adCounter(), c.wantCounter);
        EXPECT_EQ(links.interstitials, c.wantInterstitials);
    }
}

TEST_F(HotbarPanelsTest, SlotImagesShowTheirBlocksIconAndTheFrameFollowsTheSlot) {
    Build();
    std::vector<Image*> slots;
    for (int i = 0; i < PlayerIO::kSlots; ++i) {
        Image* img = scene->CreateObject("Slot" + std::to_string(i))->AddComponent<Image>();
        io->hotbarBlockSprites[static_cast<size_t>(i)] = img->ref<Image>();
        // Slot i sits at 10 * i - 40, so slot 6 is at 20 and slot 7 at 30.
        io->indicatorXPositions[static_cast<size_t>(i)] = 10.0f * static_cast<float>(i) - 40.0f;
        slots.push_back(img);
    }
    // Block IDs start at 1 and the list at 0, so block b finds its icon at b - 1: block 35 uses
    // the last entry, index 34.
    for (int b = 1; b <= 35; ++b)
        io->spritesByBlockID.push_back(Sprite::Create(nullptr, {}, "icon " + std::to_string(b)));
    SceneObject* frame = scene->CreateObject("Indicator");
    // The y of 7 shows that the frame is moved along x only.
    frame->transform().localPosition = {0, 7, 0};
    io->indicator = frame->ref();
    *io->hotbarBlocks = {5, 13, 14, 15, 5, 23, 24, 1, 35};
    io->currentSlot = 6;
    Step();
    const char* want[] = {"icon 5",  "icon 13", "icon 14", "icon 15", "icon 5",
                          "icon 23", "icon 24", "icon 1",  "icon 35"};
    for (size_t i = 0; i < slots.size(); ++i) {
        ASSERT_TRUE(slots[i]->sprite) << i;
        EXPECT_EQ(slots[i]->sprite->name, want[i]);
    }
    EXPECT_EQ(frame->transform().localPosition, glm::vec3(20, 7, 0));

    Wheel(1);
    EXPECT_EQ(frame->transform().localPosition.x, 30.0f);
    // A slot past the saved selection range, or a shorter saved hotbar, leaves things as they
    // were instead of reading past the lists.
    io->currentSlot = 12;
    *io->hotbarBlocks = {3};
    Step();
    // Slot 12 has no position, so the frame stays at slot 7's 30.
    EXPECT_EQ(frame->transform().localPosition.x, 30.0f);
    EXPECT_EQ(slots[0]->sprite->name, "icon 3");
    // The list now has one entry, so slot 1 has no block and its image ends up without a sprite.
    EXPECT_FALSE(slots[1]->sprite);
}

TEST_F(HotbarPanelsTest, EOpensAndClosesTheBlockInventoryAndClosingLetsThePlayerMove) {
    Build();
    // Switched off by hand to tell the two key presses apart: opening must not touch the switch,
    // closing must turn it on.
    pc->controlsEnabled = false;
    Key("e");
    EXPECT_TRUE(inventory->activeSelf());
    EXPECT_FALSE(pc->controlsEnabled) << "opening leaves the switch as it was";
    Key("e");
    EXPECT_FALSE(inventory->activeSelf());
    EXPECT_TRUE(pc->controlsEnabled);

    // The player really moves again once the panel is shut.
    Step();
    const glm::vec3 before = player->transform().position();
    // The axis stays held to the end of the test, so the open or shut panel alone decides whether
    // the player moves.
    Input::HoldAxis("Vertical", 1.0f);
    Key("e");
    RunFor(0.2);
    EXPECT_EQ(player->transform().position(), before) << "held still while open";
    Key("e");
    RunFor(0.2);
    EXPECT_GT(glm::length(player->transform().position() - before), 0.5f);
}

TEST_F(HotbarPanelsTest, TheCollectedItemsPanelOpensThroughOnNewInventoryAndBothCloseTogether) {
    Build();
    io->OnNewInventory();
    EXPECT_TRUE(collectedPanel->activeSelf());
    // Unlike opening with E, this call itself switches the controls off.
    EXPECT_FALSE(pc->controlsEnabled);
    // Shown directly, because opening it the normal way would not leave both panels up for the
    // close to handle.
    inventory->SetActive(true);
    // A button of the panel reaches it by name.
    ASSERT_TRUE(io->CallMethod("CloseInventory"));
    EXPECT_FALSE(collectedPanel->activeSelf());
    EXPECT_FALSE(inventory->activeSelf());
    EXPECT_TRUE(pc->controlsEnabled);
}

TEST_F(HotbarPanelsTest, ReleasingEscapeLocksAndHidesTheCursorATenthOfASecondLater) {
    Build();
    pc->SetEnabled(false); // it would set the cursor itself every frame
    VirtualControls::SetCursorLocked(false);
    VirtualControls::SetCursorVisible(true);
    // The key is down for one whole frame, so that the next one sees a release.
    Input::SetKey("escape", true);
    Step();
    Input::SetKey("escape", false);
    Step();
    // The release alone does not lock yet; 0.12 s then carries the clock past the 0.1 s delay.
    EXPECT_FALSE(VirtualControls::cursorLocked());
    RunFor(0.12);
    EXPECT_TRUE(VirtualControls::cursorLocked());
    EXPECT_FALSE(VirtualControls::cursorVisible());
}

TEST_F(HotbarPanelsTest, ConnectionCountersAreReadShownAndWrittenBack) {
    const struct {
        const char* what;
        bool stored;
        int health, star;
    } cases[] = {{"absent", false, 0, 0}, {"stored", true, 3, 12}};
    // The preferences path is shared by the whole process, so it is kept here and put back at the
    // end.
    const std::filesystem::path oldPath = Preferences::Path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Preferences::SetPath(dir_ / "preferences.json");
        if (c.stored) {
            // Stored before Build, as the counters are expected to be loaded by the time it
            // returns.
            Preferences::SetInt("health_connection_count", c.health);
            Preferences::SetInt("star_connection_count", c.star);
        }
        Text* health = nullptr;
        Text* star = nullptr;
        // The callback fills both pointers and wires the texts during the build, so they can be
        // read once it returns.
        Build(2, 2, [&] {
            health = scene->CreateObject("HealthCount")->AddComponent<Text>();
            star = scene->CreateObject("StarCount")->AddComponent<Text>();
            io->txt_HealthConnection = health->ref<Text>();
            io->txt_StarConnection = star->ref<Text>();
        });
        EXPECT_EQ(io->health_connection_count, c.health);
        EXPECT_EQ(io->star_connection_count, c.star);
        EXPECT_EQ(health->text, std::to_string(c.health));
        EXPECT_EQ(star->text, std::to_string(c.star));
        // Holds for the absent case too: counters that start at 0 are still written out.
        EXPECT_TRUE(Preferences::HasKey("health_connection_count"));
        EXPECT_TRUE(Preferences::HasKey("star_connection_count"));
    }
    // The checks in the loop do not end the test when they fail, so this line is still reached.
    Preferences::SetPath(oldPath);
}

} // namespace

namespace {

// On the desktop E is the way out of either panel, and opening one shuts the other.
TEST_F(HotbarPanelsTest, TheBlockAndItemsPanelsNeverShowTogether) {
    Build();
    io->OnNewInventory();
    // E first looks for an open panel to shut. With the Items panel up it only closes that one,
    // and a second press is needed to open the blocks.
    Key("e");
    EXPECT_FALSE(collectedPanel->activeSelf()) << "E shuts the Items panel";
    EXPECT_FALSE(inventory->activeSelf()) << "and opens nothing under it";
    EXPECT_TRUE(pc->controlsEnabled);
    Key("e");
    EXPECT_TRUE(inventory->activeSelf());
    // Opening in this direction swaps the panels in one call, so the next E has only the Items
    // panel to close and gives the controls back.
    io->OnNewInventory();
    EXPECT_TRUE(collectedPanel->activeSelf());
    EXPECT_FALSE(inventory->activeSelf()) << "the Items panel takes the block panel's place";
    Key("e");
    EXPECT_FALSE(collectedPanel->activeSelf());
    EXPECT_FALSE(inventory->activeSelf());
    EXPECT_TRUE(pc->controlsEnabled);
}

} // namespace
