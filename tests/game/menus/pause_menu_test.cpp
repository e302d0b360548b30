/*
 * Drives the pause menu through key presses, button clicks, touches and direct calls, and checks
 * its panels, its labels, the music and the stored preferences. SetUp builds the menu, a one-chunk
 * world and a music source that wake together, and Ready then marks the world as initialised,
 * which escape needs before it opens the menu. The option tests open the menu, go to the options
 * page and press a row, then follow the choice into the menu, the world or the static render
 * scale, and from there into the label and the store. Preferences and the render scale are reached
 * through static calls, so a test can plant a stored value and see how a menu reads it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/OnScreenControls.h"
#include "engine/io/Preferences.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/assets/DaySky.h"
#include "game/menus/MenuStyle.h"
#include "game/menus/NewWorldSizePicker.h"
#include "game/menus/PauseMenu.h"
#include "game/player/TouchButtons.h"
#include "game/scenes/PauseMenuPanels.h"
#include "game/world/ViewDistance.h"
#include "game/world/WorldSizes.h"
#include "tests/game/menus/MenuFixture.h"

using namespace engine;
namespace ms = menu_style;

namespace {

// The menu as the game scene builds it (its panels, the world's music), beside a one-chunk world
// that never generates: the tests say when the world counts as initialised.
class PauseMenuTest : public MenuFixture {
  protected:
    // Waking is held back until the panels are built and the references are set, so the menu and
    // the world start with their fields filled in. The order at the end matters too: CancelInvoke
    // drops the world's scheduled calls before the first Step can run them.
    void SetUp() override {
        MenuFixture::SetUp();
        scene->BeginDeferAwake();
        menu = scene->CreateObject("PauseMenu")->AddComponent<PauseMenu>();
        world = scene->CreateObject("World")->AddComponent<World>();
        world->worldWidth = world->worldHeight = 1;
        // One second of silence: 44100 samples on one channel at 44100 per second.
        music = scene->CreateObject("Music")->AddComponent<AudioSource>();
        // A real track: a source without a clip never counts as playing.
        music->clip = AudioClip::FromSamples("music", std::vector<float>(44100, 0.0f), 1, 44100);
        music->loop = true;
        world->music = music->ref<AudioSource>();
        BuildPauseMenuPanels(*scene, *menu, *world);
        scene->EndDeferAwake();
        world->CancelInvoke();
        Step();
    }
    // The flag alone changes nothing on screen; the frame that follows lets the menu notice it.
    void Ready() {
        world->worldInitialized = true;
        Step();
    }
    // Reads just the first label of a list. An empty list or an unset reference gives an empty
    // string, so a missing label fails the comparison instead of crashing the test.
    std::string Label(const std::vector<Ref<Text>>& texts) const {
        return texts.empty() || !texts[0] ? "" : texts[0]->text;
    }

    PauseMenu* menu = nullptr;
    World* world = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(PauseMenuTest, RegistersAndStartsClosedWithItsPanelsHidden) {
    EXPECT_EQ(PauseMenu::pauseMenu, menu);
    EXPECT_FALSE(menu->paused);
    for (const char* panel :
         {"Menu", "MainPage", "OptionsPage", "NewWorldPage", "GameOver", "LeavingScreen"})
        EXPECT_FALSE(Shown(panel)) << panel;
    EXPECT_TRUE(Shown("StarCounter"));
    EXPECT_TRUE(Shown("CoinCounter"));
    // A second menu does not take over from the live one.
    auto* other = scene->CreateObject("Other")->AddComponent<PauseMenu>();
    EXPECT_EQ(PauseMenu::pauseMenu, menu);
    // Destroying the live menu and running a frame frees the static pointer. The second menu is
    // still there but does not claim it; the next one to wake does, and with no deferral open that
    // happens inside AddComponent.
    Destroy(&menu->sceneObject());
    Step();
    auto* later = scene->CreateObject("Later")->AddComponent<PauseMenu>();
    EXPECT_EQ(PauseMenu::pauseMenu, later);
    (void)other;
}

TEST_F(PauseMenuTest, EscapeWhileLoadingDoesNothingAndTheCoinsWait) {
    // Written straight into the store after the menu has started, so the label can follow only
    // when the menu reads the store again: it stays at 0 while loading and becomes 4 once the
    // world is ready.
    Preferences::SetInt("Coins", 4);
    PressKey("escape");
    EXPECT_FALSE(menu->paused);
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_EQ(menu->txt_Coins->text, "0"); // shown at start, not refreshed while loading
    Ready();
    EXPECT_EQ(menu->txt_Coins->text, "4");
    PressKey("escape");
    EXPECT_TRUE(menu->paused);
    EXPECT_TRUE(Shown("MainPage"));
}

TEST_F(PauseMenuTest, EscapeFromTheOptionsPageClosesAllAndReopensOnTheMainPage) {
    Ready();
    PressKey("escape");
    Click("OptionsButton");
    EXPECT_EQ(menu->currentMode(), 1);
    EXPECT_TRUE(Shown("OptionsPage"));
    EXPECT_FALSE(Shown("MainPage"));
    // Switched on by hand while the options page is up, so closing has more to put away than the
    // page of the current mode.
    menu->newLvlObj->SetActive(true);
    PressKey("escape");
    EXPECT_FALSE(menu->paused);
    EXPECT_EQ(menu->currentMode(), 0);
    // Looks at the panel's own flag: a page left switched on beneath a hidden parent would be out
    // of sight now, but would come back with the parent.
    for (const char* panel : {"Menu", "MainPage", "OptionsPage", "NewWorldPage"}) {
        EXPECT_FALSE(Find(panel)->activeSelf()) << panel;
    }
    PressKey("escape");
    EXPECT_TRUE(Shown("MainPage"));
    EXPECT_FALSE(Shown("OptionsPage"));
}

TEST_F(PauseMenuTest, ResumeThenEscapeOpensAgain) {
    Ready();
    PressKey("escape");
    Click("ResumeButton");
    EXPECT_FALSE(menu->paused);
    EXPECT_FALSE(Shown("Menu"));
    PressKey("escape");
    EXPECT_TRUE(menu->paused);
    EXPECT_TRUE(Shown("MainPage"));
}

// Escape switches the pages off one and all, while UnPauseGame hides the menu and leaves the
// new-world page's own flag set. The next escape must still bring up the main page.
TEST_F(PauseMenuTest, UnPauseLeavesTheNewWorldPageAlone) {
    Ready();
    PressKey("escape");
    Click("NewWorldButton");
    EXPECT_TRUE(Shown("NewWorldPage"));
    EXPECT_FALSE(Shown("MainPage"));
    menu->UnPauseGame();
    Step();
    EXPECT_FALSE(menu->paused);
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_TRUE(Find("NewWorldPage")->activeSelf());
    PressKey("escape");
    EXPECT_TRUE(menu->paused);
    EXPECT_TRUE(Shown("MainPage"));
}

TEST_F(PauseMenuTest, TheTouchScreensPauseButtonDoesWhatEscapeDoes) {
    auto* controls = scene->CreateObject("TouchControls")->AddComponent<OnScreenControls>();
    controls->SetLayout(game::TouchButtons());
    Ready();
    const ScreenRect r = controls->layout.Find("Pause")->rect;
    // The layout gives the button's rectangle as fractions of the screen, so its centre is scaled
    // to pixels for a 1280 by 720 screen.
    const glm::vec2 at{(r.x + r.width * 0.5f) * 1280.0f, (r.y + r.height * 0.5f) * 720.0f};
    // The first tap opens the menu and the second closes it. Began and Ended get a frame each, so
    // the press and the release are seen apart.
    for (bool open : {true, false}) {
        Input::TouchEvent(0, TouchPhase::Began, at);
        Step();
        Input::TouchEvent(0, TouchPhase::Ended, at);
        Step();
        EXPECT_EQ(menu->paused, open);
        EXPECT_EQ(Shown("MainPage"), open);
    }
}

TEST_F(PauseMenuTest, OptionLabelsFollowWhileTheOptionsPageIsOpen) {
    Ready();
    struct Case {
        int gMode;
        const char* graphics; // nullptr: the label keeps its text
    } cases[] = {
        {0, "Graphics: Fast"}, {1, "Graphics: Fancy"}, {2, "Graphics: Insane"}, {3, nullptr}};
    PressKey("escape");
    Click("OptionsButton");
    for (const Case& c : cases) {
        // A marker text shows whether the label was written at all: modes 0 to 2 replace it, while
        // mode 3 has no name and must leave it standing.
        menu->graphicsTexts[0]->text = "before";
        world->gMode = static_cast<GraphicsMode>(c.gMode);
        // Music and mouse inversion take opposite values from the parity of the mode, so both
        // wordings of both labels come up: mode 0 gives music on and inversion off, mode 1 the
        // reverse.
        menu->music = c.gMode % 2 == 0;
        menu->invertMouse = c.gMode % 2 == 1;
        Step();
        EXPECT_EQ(Label(menu->graphicsTexts), c.graphics ? c.graphics : "before") << c.gMode;
        EXPECT_EQ(Label(menu->musicTexts), menu->music ? "Music: ON" : "Music: OFF");
        EXPECT_EQ(Label(menu->invMouseTexts),
                  menu->invertMouse ? "Invert Mouse Y: ON" : "Invert Mouse Y: OFF");
    }
    // Back on the main page the labels are left as they are.
    Click("BackButton");
    // The last case, mode 3, left the music off. This turns it on behind a label that still says
    // OFF, so a refresh on the main page would show up as a changed text.
    menu->music = !menu->music;
    const std::string shown = Label(menu->musicTexts);
    Step();
    EXPECT_EQ(Label(menu->musicTexts), shown);
}

TEST_F(PauseMenuTest, OptionButtonsSwitchTheirOptions) {
    Ready();
    PressKey("escape");
    Click("OptionsButton");
    Click("InvertMouseButton");
    EXPECT_TRUE(menu->invertMouse);
    EXPECT_EQ(Label(menu->invMouseTexts), "Invert Mouse Y: ON");
    Click("GraphicsButton");
    Step();
    EXPECT_EQ(world->gMode, GraphicsMode::Fancy);
    EXPECT_EQ(Label(menu->graphicsTexts), "Graphics: Fancy");
    Click("MusicButton");
    EXPECT_FALSE(menu->music);
}

// The start's choice is a preference for the games that follow; a stored value the menu cannot
// read is logged once and taken as quick, and the next press replaces it.
TEST_F(PauseMenuTest, TheStartButtonSwitchesBetweenQuickAndClassicInThePreferences) {
    Ready();
    PressKey("escape");
    Click("OptionsButton");
    EXPECT_EQ(Label(menu->startModeTexts), "Start: Quick");
    // Showing the default must not store it; the key appears only with the first press.
    EXPECT_FALSE(Preferences::HasKey(start_mode::kStartModeKey));
    Click("StartModeButton");
    EXPECT_EQ(Label(menu->startModeTexts), "Start: Classic");
    // The fallback of -1 tells a stored 0, which means classic, from a key that is missing.
    EXPECT_EQ(Preferences::GetInt(start_mode::kStartModeKey, -1), 0);
    EXPECT_EQ(start_mode::Read(), StartMode::Classic);
    Click("StartModeButton");
    EXPECT_EQ(Label(menu->startModeTexts), "Start: Quick");
    EXPECT_EQ(Preferences::GetInt(start_mode::kStartModeKey, -1), 1);

    Preferences::SetInt(start_mode::kStartModeKey, 7);
    LogCapture log;
    EXPECT_EQ(start_mode::Read(), StartMode::Quick);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(Preferences::GetInt(start_mode::kStartModeKey, -1), 7) << "kept until chosen again";
}

TEST_F(PauseMenuTest, ToggleMusicPausesOnlyWhatPlaysAndPlaysOnTheWayBack) {
    // On but not playing: off without pausing anything, then on plays it.
    menu->ToggleMusic();
    EXPECT_FALSE(menu->music);
    EXPECT_FALSE(music->isPlaying());
    // Zero plays so far means that neither the start-up nor the switch to off started the track,
    // so the single play counted below comes from switching on.
    EXPECT_EQ(music->playCount(), 0);
    menu->ToggleMusic();
    EXPECT_TRUE(menu->music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->playCount(), 1);
    // Playing: off pauses it.
    menu->ToggleMusic();
    EXPECT_FALSE(music->isPlaying());
}

// The world is never made ready here, so the labels change because Collect writes them itself, not
// through the refresh that waits for loading to end.
TEST_F(PauseMenuTest, CollectCountsInTheStoreAndShowsTheCount) {
    menu->Collect("Star");
    menu->Collect("Star");
    EXPECT_EQ(Preferences::GetInt("Star"), 2);
    EXPECT_EQ(menu->txt_Stars->text, "2");
    menu->Collect("Coins");
    EXPECT_EQ(menu->txt_Coins->text, "1");
    // Another key is counted in the store, but there is no label to show it.
    menu->UpdateUI("Health", 9);
    menu->Collect("Health");
    EXPECT_EQ(Preferences::GetInt("Health"), 1);
    EXPECT_EQ(menu->txt_Stars->text, "2");
    EXPECT_EQ(menu->txt_Coins->text, "1");
}

TEST_F(PauseMenuTest, CountersStartFromTheStore) {
    Preferences::SetInt("Star", 3);
    Preferences::SetInt("Coins", 12);
    auto* fresh = scene->CreateObject("Fresh")->AddComponent<PauseMenu>();
    auto* stars = scene->CreateObject("S")->AddComponent<Text>();
    // The label is attached after the menu wakes but before its first frame, which is early enough
    // for the stored count to reach it. The coin label stays unset, and the menu has to cope with
    // 12 coins and nowhere to show them.
    fresh->txt_Stars = stars->ref<Text>();
    Step();
    EXPECT_EQ(stars->text, "3");
}

TEST_F(PauseMenuTest, AMenuWokenWithMusicOffStopsIt) {
    music->Play();
    scene->BeginDeferAwake();
    auto* quiet = scene->CreateObject("Quiet")->AddComponent<PauseMenu>();
    // Both fields are set while waking is deferred, because the menu acts on them as it wakes. No
    // frame runs before the check, so the stop cannot have come from a later update.
    quiet->music = false;
    quiet->_music = music->ref<AudioSource>();
    scene->EndDeferAwake();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(PauseMenuTest, TheGameOverPanelLeadsToTheTitle) {
    Ready();
    menu->GameOver->SetActive(true);
    Step();
    LogCapture log;
    Click("GameOverTitleButton");
    EXPECT_TRUE(Shown("LeavingScreen"));
    // Leaving is a delayed call, so here it is only pending; the test ends before it runs.
    EXPECT_TRUE(menu->IsInvoking("Quitzies"));
    EXPECT_TRUE(log.Contains("one  "));
}

} // namespace

namespace {

TEST_F(PauseMenuTest, TheViewDistanceRowStepsThroughItsRangeAndIsKept) {
    Ready();
    PressKey("escape");
    Click("OptionsButton");
    // One below the farthest distance, so the first press reaches 12 and the second has to wrap to
    // 3. At 12 chunks of 16 blocks, the fog is worked out for a view of 192 blocks.
    world->viewDistance = 11.0f;
    Click("ViewDistanceButton");
    EXPECT_EQ(world->viewDistance, 12.0f);
    EXPECT_EQ(Label(menu->viewDistanceTexts), "View Distance: 12");
    EXPECT_EQ(Preferences::GetInt(kViewDistanceKey, 0), 12);
    // A longer view pushes the fog back; streaming looks around again on the next frame.
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, game::DaySky().FogDensity(12 * 16.0f));
    EXPECT_EQ(world->lastPlayerChunkPos, world->playerChunkPos);
    Click("ViewDistanceButton"); // past the farthest: back to the nearest
    EXPECT_EQ(world->viewDistance, 3.0f);
    world->viewDistance = 20.0f; // set outside the range on the command line
    Click("ViewDistanceButton");
    EXPECT_EQ(world->viewDistance, 3.0f);
}

TEST_F(PauseMenuTest, KeptViewDistancesAndWorldSizesOutsideTheMenusReadAsTheDefaults) {
    struct Case {
        int viewDistance;
        const char* size;
        int expectDistance;
        int expectWidth;
    } cases[] = {
        {9, "Huge", 9, 64},
        {2, "Large", 6, 32}, // below the range
        {13, "huge", 6, 16}, // above; sizes go by their exact names
        {-1, "", 6, 16},
    };
    // The two stored values are judged apart. In the second row the distance 2 falls back to 6
    // while "Large" still gives 32, and in the third 13 and "huge" both fall back, to 6 and 16.
    for (const Case& c : cases) {
        Preferences::SetInt(kViewDistanceKey, c.viewDistance);
        Preferences::SetString(kWorldSizeKey, c.size);
        EXPECT_EQ(ChosenViewDistance(), c.expectDistance) << c.viewDistance;
        EXPECT_EQ(ChosenWorldSize().width, c.expectWidth) << c.size;
    }
}

TEST_F(PauseMenuTest, TheNewWorldPageShowsEachSizesMemoryAndWarnsWhenTheDeviceHasTooLittle) {
    Ready();
    auto* picker = Find("NewWorldPage")->GetComponent<NewWorldSizePicker>();
    ASSERT_TRUE(picker);
    // Fixes the memory figure so that the captions and warnings do not depend on the machine
    // running the test. Huge needs 352 MB, less than the 512 set here, and is still marked, so a
    // size is held to less than the whole memory.
    picker->deviceMB = 512;
    PressKey("escape");
    Click("NewWorldButton");
    auto text = [&](const char* name) {
        return ms::CaptionOf(*Find(name)->GetComponent<Button>())->text;
    };
    EXPECT_EQ(text("SmallSizeButton"), "Small\n16 x 8\n104 MB");
    EXPECT_EQ(text("HugeSizeButton"), "Huge\n64 x 16\n352 MB !");
    Text* warning = Find("NewWorldWarning")->GetComponent<Text>();
    EXPECT_EQ(warning->text, "");
    Click("HugeSizeButton");
    EXPECT_EQ(picker->selected(), 2);
    EXPECT_EQ(warning->text, "Too big for this device: Huge needs about 352 MB of its 512 MB");
    Click("LargeSizeButton");
    EXPECT_EQ(warning->text, "");
    // Unknown memory warns of nothing.
    picker->deviceMB = 0;
    Click("HugeSizeButton");
    EXPECT_EQ(warning->text, "");
    // Picking a size on the page only selects it; after all these clicks nothing has been stored.
    EXPECT_FALSE(Preferences::HasKey(kWorldSizeKey));
}

TEST_F(PauseMenuTest, ACounterAtTheLargestValueStaysThere) {
    // The largest 32-bit signed value: adding one would overflow, so Collect has to hold the count
    // where it is.
    Preferences::SetInt("Star", 2147483647);
    menu->Collect("Star");
    EXPECT_EQ(Preferences::GetInt("Star"), 2147483647);
    EXPECT_EQ(menu->txt_Stars->text, "2147483647");
}

} // namespace

namespace {

// Look speed, vibration and render scale step through their choices from the options page and
// are kept in the preferences; a stored value the page does not offer falls back, with a word.
TEST_F(PauseMenuTest, LookSpeedVibrationAndRenderScaleStepAndAreKept) {
    // The render scale is static and outlives the scene, so it is reset here and again at the end
    // to keep one test's choice out of the next.
    RenderScale::Reset();
    Ready();
    PressKey("escape");
    Click("OptionsButton");
    Step();
    EXPECT_EQ(Label(menu->lookSpeedTexts), "Look Speed: 100%");
    EXPECT_EQ(Label(menu->vibrationTexts), "Vibration: ON");
    // A match at position 0 means the label starts with this text; what follows the bracket is
    // left open.
    EXPECT_EQ(Label(menu->renderScaleTexts).rfind("Render Scale: Auto (", 0), 0u);
    // From 100 the presses go to 150 and 200, then wrap to 50, which leaves the factor below at 50
    // / 100 = 0.5.
    for (int want : {150, 200, 50}) {
        Click("LookSpeedButton");
        Step();
        EXPECT_EQ(menu->lookSpeedPercent(), want);
        EXPECT_EQ(Preferences::GetInt(PauseMenu::kLookSpeedKey), want);
        EXPECT_EQ(Label(menu->lookSpeedTexts), "Look Speed: " + std::to_string(want) + "%");
    }
    EXPECT_FLOAT_EQ(menu->LookSpeedFactor(), 0.5f);
    Click("VibrationButton");
    Step();
    EXPECT_FALSE(menu->vibrationOn());
    EXPECT_EQ(Preferences::GetInt(PauseMenu::kVibrationKey, 1), 0);
    EXPECT_EQ(Label(menu->vibrationTexts), "Vibration: OFF");
    // Stored as a percentage but held as a fraction, so 75 becomes 0.75. The step after 100 is 0,
    // which stands for Auto and closes the circle.
    for (int want : {50, 75, 100, 0}) {
        Click("RenderScaleButton");
        Step();
        EXPECT_FLOAT_EQ(RenderScale::choice, static_cast<float>(want) / 100.0f);
        EXPECT_EQ(Preferences::GetInt(PauseMenu::kRenderScaleKey, -1), want);
    }

    // What the next start reads back, and what it refuses.
    Preferences::SetInt(PauseMenu::kRenderScaleKey, 75);
    PauseMenu::LoadRenderScaleChoice();
    EXPECT_FLOAT_EQ(RenderScale::choice, 0.75f);
    Preferences::SetInt(PauseMenu::kLookSpeedKey, 33);
    Preferences::SetInt(PauseMenu::kVibrationKey, 7);
    Preferences::SetInt(PauseMenu::kRenderScaleKey, 20);
    LogCapture log;
    // Look speed and vibration are read by the menu itself as it wakes, so a new one is needed to
    // see 33 and 7 refused. The capture is already open by then, to catch what is logged on
    // waking.
    auto* next = scene->CreateObject("NextMenu")->AddComponent<PauseMenu>();
    PauseMenu::LoadRenderScaleChoice();
    EXPECT_EQ(next->lookSpeedPercent(), 100);
    EXPECT_TRUE(next->vibrationOn());
    // The choice was 0.75 just before, so 0 shows that a refused value puts the scale back to Auto
    // and does not merely leave the old one in place.
    EXPECT_FLOAT_EQ(RenderScale::choice, 0.0f);
    EXPECT_TRUE(log.Contains("LookSensitivity"));
    EXPECT_TRUE(log.Contains("RenderScale"));
    RenderScale::Reset();
}

} // namespace
