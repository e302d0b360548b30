/*
 * Checks how the player aims at, breaks, places and picks blocks, with the mouse and with the
 * on-screen buttons. Most tests write a block into one chunk, mesh it and aim the camera down at
 * it; an input followed by Step() then lets the player's behaviours act, and the result is read
 * from the grid, the recorded sounds, the hotbar and the two markers, reticle and probe. The grid
 * and the built mesh are separate, so a block added later as a target needs Regenerate(). The
 * capsule test, the screen centre and the eye ray are also checked by calling their functions
 * directly.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/OnScreenControls.h"
#include "game/player/AddReticule.h"
#include "game/player/EyeRay.h"
#include "game/player/PlacementCheck.h"
#include "game/player/TouchButtons.h"
#include "tests/game/player/PlayerHandFixture.h"

using namespace engine;

namespace {

class BlockInteractionTest : public PlayerHandScene {
  protected:
    // One chunk at the origin with a block of `b` at `cell`, aimed at from above.
    void BuildWithBlock(glm::ivec3 cell, BlockId b) {
        Build();
        // Written before the chunk is made, so that the first mesh already holds the block.
        Set(cell, b);
        hitChunk = MakeChunk({0, 0, 0});
        LookDownAt(cell);
        Step();
    }
    // The variant is a single digit after the stem. The length check keeps block 31's "b312" from
    // passing as a variant of "b3".
    static bool IsVariantOf(const RecordingLinks::Clip& clip, const std::string& stem) {
        return clip.name.size() == stem.size() + 1 && clip.name.starts_with(stem) &&
               clip.name.back() >= '1' && clip.name.back() <= '4' && clip.volume == 0.2f &&
               clip.pitch >= 0.9f && clip.pitch <= 1.1f;
    }
    SceneObject* Reticle() const { return io->retDel.Get(); }
    // Stands in the cell that a placed block would fill, and reports whether it touches the
    // player.
    SceneObject* Probe() const { return io->retAdd.Get(); }

    // Belongs to the scene of the latest BuildWithBlock(), so after Fresh() it must not be used
    // until the next one.
    Chunk* hitChunk = nullptr;
};

// A cell reaches from z - 1 to z, unlike x and y, which run upwards from the index: this one is
// centred at (5.5, 10.5, 4.5).
constexpr glm::ivec3 kCell{5, 10, 5};
constexpr glm::ivec3 kAbove{5, 11, 5};

TEST_F(BlockInteractionTest, BreakSwingsRemovesSoundsAndRebuilds) {
    const struct {
        const char* what;
        BlockId block;
        bool airBeforeTheClick; // the grid lost the block after the mesh was built
        BlockId after;
        const char* sound; // nullptr: none
    } cases[] = {
        {"stone", 3, false, 0, "b3"},
        {"bedrock stays and is silent", 4, false, 4, nullptr},
        {"a cell already air sounds as block 1", 3, true, 0, "b1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        BuildWithBlock(kCell, c.block);
        // The animator starts switched off, so finding it enabled below shows that the click
        // started the swing.
        Animator* axe = AddAxe();
        if (c.airBeforeTheClick) Set(kCell, 0);
        // Kept only to compare addresses: a rebuild gives the chunk another mesh object, even for
        // bedrock, where no block changed.
        const Mesh* before = hitChunk->renderMesh().get();
        Click(0);
        EXPECT_EQ(Get(kCell), c.after);
        EXPECT_TRUE(axe->enabled());
        EXPECT_TRUE(axe->GetCurrentAnimatorStateInfo(0).IsName("AxeAnimation"));
        if (c.sound) {
            ASSERT_EQ(links.clips.size(), 1u);
            EXPECT_TRUE(IsVariantOf(links.clips[0], c.sound)) << links.clips[0].name;
        } else {
            EXPECT_TRUE(links.clips.empty());
        }
        EXPECT_NE(hitChunk->renderMesh().get(), before) << "the hit chunk is rebuilt";
    }
}

TEST_F(BlockInteractionTest, SoundVariantsAndPitchesComeFromTheGameRandomDraws) {
    BuildWithBlock(kCell, 3);
    // SetUp() seeds the game's random generator, so these 40 draws are the same on every run.
    for (int i = 0; i < 40; ++i) {
        Set(kCell, 3);
        // The last click emptied the cell, so the block must be back in the mesh before the next
        // click can hit it.
        hitChunk->Regenerate();
        Click(0);
    }
    ASSERT_EQ(links.clips.size(), 40u);
    std::vector<int> seen(5, 0);
    // Both start outside the allowed 0.9 to 1.1, so the first clip sets them.
    float lo = 2.0f, hi = 0.0f;
    for (const auto& clip : links.clips) {
        ASSERT_TRUE(IsVariantOf(clip, "b3")) << clip.name;
        // Index 0 stays unused: the check above has made sure that the last character is 1 to 4.
        ++seen[clip.name.back() - '0'];
        lo = std::min(lo, clip.pitch);
        hi = std::max(hi, clip.pitch);
    }
    for (int v = 1; v <= 4; ++v) EXPECT_GT(seen[v], 0) << "variant " << v;
    // The pitches must spread over the range, not gather around 1.
    EXPECT_LT(lo, 0.95f);
    EXPECT_GT(hi, 1.05f);
}

TEST_F(BlockInteractionTest, PlacePutsTheSelectedBlockInFrontUnlessThePlayerIsThere) {
    const struct {
        const char* what;
        BlockId inFront;
        bool playerInTheCell, aimAtTheSky;
        BlockId want;
        bool sound;
    } cases[] = {
        {"air in front", 0, false, false, 15, true},
        {"a plant in front is replaced", 30, false, false, 15, true},
        {"the player stands in the cell", 0, true, false, 0, false},
        {"nothing targeted", 0, false, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        BuildWithBlock(kCell, 2);
        Set(kAbove, c.inFront);
        io->currentSlot = 3; // block 15
        if (c.playerInTheCell)
            // Beside the camera's ray, but reaching a fifth of a cell into the front cell.
            player->transform().SetPosition({4.7f, 12.0f, 4.5f});
        if (c.aimAtTheSky) LookUpAtTheSky();
        Step(3); // the probe moves, then the physics step reports what it overlaps
        Click(1);
        // A refused click must leave the front cell as it was, so those cases are compared with
        // what stood there before.
        EXPECT_EQ(Get(kAbove), c.playerInTheCell || c.aimAtTheSky ? c.inFront : c.want);
        EXPECT_EQ(Get(kCell), 2);
        ASSERT_EQ(links.clips.size(), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_TRUE(IsVariantOf(links.clips[0], "b15"));
        }
    }
}

// The trigger report speaks of where the probe was at the last physics step; turning to another
// block moves the probe in the very frame of the click. The capsule itself must be asked.
TEST_F(BlockInteractionTest, PlacingIntoThePlayerIsRefusedEvenBeforeTheProbeReportsIt) {
    constexpr glm::ivec3 kOther{8, 10, 5}, kAboveOther{8, 11, 5};
    BuildWithBlock(kCell, 2);
    Set(kOther, 2);
    // kOther joined the grid after the chunk was meshed.
    hitChunk->Regenerate();
    Step();
    io->currentSlot = 3; // block 15
    // Beside the camera's ray down onto kOther, reaching a fifth of a cell into the cell above.
    player->transform().SetPosition({7.7f, 12.0f, 4.5f});
    Step(3); // the probe stands over kCell, clear of the player
    ASSERT_FALSE(Probe()->GetComponent<AddReticule>()->touchingPlayer);
    // No step comes between turning and clicking, so the first frame with the new aim is also the
    // frame of the press, while the probe's last report still concerns the cell over kCell.
    LookDownAt(kOther);
    Click(1);
    // Without a target the click would place nothing anyway, and the refusal would prove nothing.
    ASSERT_TRUE(Reticle()->activeSelf()) << "kOther is targeted";
    EXPECT_EQ(Get(kAboveOther), 0) << "the block would have shut the player in";
    EXPECT_TRUE(links.clips.empty());

    // Clear of the capsule, the same click places.
    player->transform().SetPosition({7.2f, 12.0f, 4.5f});
    Step(3);
    Click(1);
    EXPECT_EQ(Get(kAboveOther), 15);
}

TEST(PlacementCheckTest, TheCapsuleMeetsACellWhereItIsAndWhereItIsGoing) {
    // A capsule of height 2 and radius 0.5 around (0.5, 1, -0.5): it fills cell (0, 0, 0) and
    // (0, 1, 0), and only touches its neighbours.
    const glm::vec3 centre{0.5f, 1.0f, -0.5f};
    // The capsule spans x 0 to 1, y 0 to 2 and z -1 to 0. Sharing a face or an edge is not
    // meeting, but a sweep of 0.2 along x brings its side to 1.2, inside cell (1, 0, 0), which
    // begins at 1.
    const struct {
        const char* what;
        glm::ivec3 cell;
        glm::vec3 sweep;
        bool meets;
    } cases[] = {
        {"the cell of its feet", {0, 0, 0}, {0, 0, 0}, true},
        {"the cell of its head", {0, 1, 0}, {0, 0, 0}, true},
        {"the cell beside, touched only", {1, 0, 0}, {0, 0, 0}, false},
        {"the cell below, touched only", {0, -1, 0}, {0, 0, 0}, false},
        {"the cell diagonally beside", {1, 0, 1}, {0, 0, 0}, false},
        {"the cell beside, moved into", {1, 0, 0}, {0.2f, 0, 0}, true},
        {"the cell below, fallen into", {0, -1, 0}, {0, -0.3f, 0}, true},
        {"the cell beside, moved away from", {1, 0, 0}, {-0.2f, 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapsuleMeetsCell(centre, 2.0f, 0.5f, c.cell, c.sweep), c.meets) << c.what;
}

TEST_F(BlockInteractionTest, APlantOnTheHitFaceIsWhatTheReticleBreakAndPickTake) {
    BuildWithBlock(kCell, 2);
    // The plant goes into the grid over the face that the camera looks at, and takes over as the
    // target from the block below it.
    Set(kAbove, 31);
    Step();
    ASSERT_TRUE(Reticle()->activeSelf());
    EXPECT_EQ(Reticle()->transform().position(), Centre(kAbove));
    EXPECT_EQ(Probe()->transform().position(), Centre(kAbove));

    // Picking comes first, since the break takes the plant away.
    Click(2);
    EXPECT_EQ((*io->hotbarBlocks)[0], 31);
    Click(0);
    EXPECT_EQ(Get(kAbove), 0);
    EXPECT_EQ(Get(kCell), 2);
    ASSERT_EQ(links.clips.size(), 1u);
    EXPECT_TRUE(IsVariantOf(links.clips[0], "b31"));
}

TEST_F(BlockInteractionTest, TheReticleShowsOnlyWhileABlockIsTargeted) {
    BuildWithBlock(kCell, 3);
    EXPECT_TRUE(Reticle()->activeSelf());
    EXPECT_EQ(Reticle()->transform().position(), Centre(kCell));

    inventory->SetActive(true);
    Step();
    EXPECT_FALSE(Reticle()->activeSelf()) << "the open inventory stops aiming";
    inventory->SetActive(false);
    pause->paused = true;
    Click(0);
    EXPECT_FALSE(Reticle()->activeSelf()) << "so does the pause menu";
    // The click made while paused must not have broken the block either.
    EXPECT_EQ(Get(kCell), 3);
    pause->paused = false;

    LookUpAtTheSky();
    Step();
    EXPECT_FALSE(Reticle()->activeSelf());
    EXPECT_EQ(Probe()->transform().position(), Centre(kAbove)) << "the probe stays";
}

TEST_F(BlockInteractionTest, PickSelectsAHeldBlockOrTakesAPickableOne) {
    const struct {
        const char* what;
        BlockId block;
        int wantSlot;
        // Slot 0 is the current one in a new scene, so a block taken by picking lands there; 5
        // means that the slot was left alone.
        BlockId wantInSlot0;
    } cases[] = {
        {"held in slots 2 and 6", 7, 2, 5},
        {"ore 10, not held", 10, 0, 5},
        {"bedrock, not held", 4, 0, 5},
        {"stone, not held, replaces the current slot", 3, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        BuildWithBlock(kCell, c.block);
        *io->hotbarBlocks = {5, 13, 7, 15, 5, 23, 7, 1, 2};
        // Block 7 is in two slots, and the lower one is selected.
        Click(2);
        EXPECT_EQ(io->currentSlot, c.wantSlot);
        EXPECT_EQ((*io->hotbarBlocks)[0], c.wantInSlot0);
        EXPECT_EQ(Get(kCell), c.block);
    }
}

TEST_F(BlockInteractionTest, OneFrameCanBreakThenPlaceInTheSameFrontCell) {
    BuildWithBlock(kCell, 3);
    io->currentSlot = 3;
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(1, true);
    // Both presses arrive in one frame and share one aim: the new block goes against the top face
    // of kCell although the break has just emptied that cell.
    Step();
    EXPECT_EQ(Get(kCell), 0);
    EXPECT_EQ(Get(kAbove), 15);
    EXPECT_EQ(links.clips.size(), 2u);
}

TEST_F(BlockInteractionTest, TheOnScreenButtonsBreakPlaceAndPick) {
    BuildWithBlock(kCell, 3);
    auto* controls = scene->CreateObject("TouchControls")->AddComponent<OnScreenControls>();
    controls->SetLayout(game::TouchButtons());
    Step();
    const auto tap = [&](const char* name, int finger) {
        const ScreenRect& r = controls->layout.Find(name)->rect;
        // The layout gives rectangles as fractions of the screen, so the centre is scaled to
        // pixels of a 1280 x 720 screen.
        const glm::vec2 at((r.x + r.width * 0.5f) * 1280.0f, (r.y + r.height * 0.5f) * 720.0f);
        Input::TouchEvent(finger, TouchPhase::Began, at);
        Step();
        Input::TouchEvent(finger, TouchPhase::Ended, at);
        Step();
    };
    io->currentSlot = 3;
    tap("Pick", 1);
    // The picked stone replaces block 15 in the current slot, so the next tap places stone.
    EXPECT_EQ((*io->hotbarBlocks)[3], 3);
    tap("Place", 2);
    EXPECT_EQ(Get(kAbove), 3);
    tap("Break", 3);
    // The block just placed is now nearest to the camera, so it breaks and the one below stays.
    EXPECT_EQ(Get(kAbove), 0);
    EXPECT_EQ(Get(kCell), 3);
    // Comes last, because an open inventory stops aiming.
    tap("Inventory", 4);
    EXPECT_TRUE(inventory->activeSelf());
}

// Odd sizes round down: 1081 / 2 is 540, not 540.5, and a one-pixel screen gives 0.
TEST(ScreenCentreTest, IntegerHalvesOfTheScreen) {
    const struct {
        glm::vec2 screen, want;
    } cases[] = {
        {{1081, 1921}, {540, 960}},
        {{1280, 720}, {640, 360}},
        {{1, 1}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenCentre(c.screen), c.want) << c.screen.x;
}

class EyeRayTest : public PlayerHandScene {};

TEST_F(EyeRayTest, StartsAtTheEyeAndFindsTheSameSpotOfAPictureDrawnSmaller) {
    Build();
    Input::SetScreenSize({1081, 1921});
    cameraObj->transform().SetPosition({1, 2, 3});
    cameraObj->transform().SetEulerAngles({10, 20, 0});
    camera->pixelWidth = 1081;
    camera->pixelHeight = 1921;
    const Ray full = EyeRay(*camera, {540, 960});
    EXPECT_EQ(full.origin, glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(full.direction - camera->ScreenPointToRay({540, 960}).direction), 0.0f,
                1e-6f);
    // The screen keeps its size while the picture shrinks to about half. Taken as a picture pixel,
    // (540, 960) would now be a corner, so the point has to be scaled to the picture to give the
    // same direction.
    camera->pixelWidth = 540;
    camera->pixelHeight = 960;
    const Ray half = EyeRay(*camera, {540, 960});
    EXPECT_NEAR(glm::length(half.direction - full.direction), 0.0f, 1e-5f);
}

// A thumb held on Break goes on breaking, one block after another; the mouse button held down
// breaks once, as a click does.
TEST_F(BlockInteractionTest, HoldingTheBreakButtonBreaksOnAndHoldingTheMouseDoesNot) {
    auto column = [&] {
        BuildWithBlock(kCell, 3);
        // Adds four blocks below kCell, making a column from y = 6 to 10. That is one more than
        // the held button breaks in the time given, so the count cannot stop at 4 for lack of
        // blocks.
        for (int y = kCell.y - 4; y < kCell.y; ++y) Set({kCell.x, y, kCell.z}, 3);
        // Starting this low keeps the deeper blocks near: the fourth one's top face, at y = 8, is
        // 3.5 below the camera.
        LookDownAt(kCell, 0.5f);
        Step();
    };
    auto broken = [&] {
        int n = 0;
        for (int y = kCell.y - 4; y <= kCell.y; ++y) n += Get({kCell.x, y, kCell.z}) == 0;
        return n;
    };
    column();
    auto* controls = scene->CreateObject("TouchControls")->AddComponent<OnScreenControls>();
    controls->SetLayout(game::TouchButtons());
    Step();
    const ScreenRect& r = controls->layout.Find("Break")->rect;
    const glm::vec2 at((r.x + r.width * 0.5f) * 1280.0f, (r.y + r.height * 0.5f) * 720.0f);
    Input::TouchEvent(1, TouchPhase::Began, at);
    // Read before the first step that sees the touch, so the delays count from the press. The
    // loops wait on game time, not on a number of frames.
    const double start = Time::time;
    while (Time::time - start < 0.3) Step();
    EXPECT_EQ(broken(), 1) << "the press, and no repeat before the first delay";
    while (Time::time - start < 1.0) Step();
    // 0, 0.4, 0.65 and 0.9 s.
    EXPECT_EQ(broken(), 4);
    Input::TouchEvent(1, TouchPhase::Ended, at);
    Step(60);
    EXPECT_EQ(broken(), 4) << "let go";

    Fresh();
    column();
    Input::SetMouseButton(0, true);
    // The button stays down for all these steps, but only the press itself may break a block.
    Step(60);
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_EQ(broken(), 1);
}

} // namespace
