/*
 * Drives the player controller with simulated keys, axes and touches, and compares its position,
 * velocity and state flags with numbers worked out by hand. The usual path is Build, Settle to
 * bring the player to rest, Hold or Key to set input, then Step, RunFor or RunUntil to let time
 * pass. Input stays as set until it is changed, so tests release keys themselves. Tables that need
 * a clean scene for each case call Fresh before Build. Frames and physics steps advance
 * separately, so checks on a single step watch Time::fixedTime instead of counting frames.
 */
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/OnScreenControls.h"
#include "game/audio/SoundManager.h"
#include "game/player/PointerScript.h"
#include "game/player/TouchButtons.h"
#include "tests/game/player/PlayerFixture.h"

using namespace engine;

namespace {

// Seconds in one physics step. Expected values and step counts are derived from it, so it has to
// match the step the engine runs with.
constexpr float kStep = 0.02f;

class PlayerMovementTest : public PlayerScene {
  protected:
    // Frames until `done` holds (at most `seconds`); false if it never did.
    template <class F> bool RunUntil(F done, double seconds = 5.0) {
        // The limit is in game time, so a condition that fails to come true ends in a failed
        // assertion instead of a hang. `done` is first asked after a frame has run, so at least
        // one frame passes even if it already holds.
        double end = Time::time + seconds;
        while (Time::time < end) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    // A sound manager with the two landing clips.
    SoundManager* AddLandingSounds() {
        // Awake is held back until both clips are in the list, so the manager does not wake up
        // with an empty one.
        scene->BeginDeferAwake();
        auto* m = scene->CreateObject("SoundManager")->AddComponent<SoundManager>();
        for (const char* name : {"fallsmall", "fallbig"})
            m->clips.push_back(AudioClip::FromSamples(name, std::vector<float>(100), 1, 100));
        scene->EndDeferAwake();
        return m;
    }
    // The sounds playing under the manager: clip name and volume.
    static std::vector<std::pair<std::string, float>> Playing(SoundManager* m) {
        // Looks at direct children only, and expects each source it finds to have a clip.
        std::vector<std::pair<std::string, float>> out;
        for (Transform* c : m->transform().children())
            if (auto* src = c->sceneObject().GetComponent<AudioSource>())
                out.push_back({src->clip->name, src->volume});
        return out;
    }
    // Frames until at least one more physics step has run.
    void NextStep() {
        // Frames come 60 to the second and physics steps 50, so a single frame may run no step at
        // all. The time changes only when a step runs, which makes the exact comparison sound.
        const double t0 = Time::fixedTime;
        while (Time::fixedTime == t0) Step();
    }
    // Counts the jumps in the frames run through it: a jump is the one moment the vertical
    // velocity is close to the jump speed.
    struct JumpCounter {
        // With a jump speed of 8 and gravity of 20, the velocity drops by 0.4 a step and so stays
        // above the threshold of 7 for several frames. `rising` remembers the last frame, so that
        // this stretch counts once. Watch has to be called after each frame, or a short jump could
        // be missed.
        int jumps = 0;
        bool rising = false;
        void Watch(const PlayerController& pc) {
            bool r = pc.moveDirection().y > pc.m_JumpSpeed - 1.0f;
            if (r && !rising) ++jumps;
            rising = r;
        }
    };
};

TEST_F(PlayerMovementTest, GroundSpeedsFollowInputRunKeyAndYaw) {
    struct Case {
        const char* what;
        float h, v, yaw;
        bool run, limitDiagonal;
        float speed;
        glm::vec2 direction; // world x, z
    };
    // Each component of a unit vector along the diagonal, about 0.707, since the measured
    // direction is normalized before it is compared.
    const float d = std::sqrt(0.5f);
    // Both axes at 1 make a vector of length 1.414: limited, the speed stays at 6, and unlimited
    // it reaches about 8.49. A yaw of 90 turns forward from +z to +x, and half a stick gives half
    // of 6.
    const Case cases[] = {
        {"walk forward", 0, 1, 0, false, true, 6.0f, {0, 1}},
        {"walk back", 0, -1, 0, false, true, 6.0f, {0, -1}},
        {"strafe left", -1, 0, 0, false, true, 6.0f, {-1, 0}},
        {"run forward", 0, 1, 0, true, true, 11.0f, {0, 1}},
        {"half-way stick", 0, 0.5f, 0, false, true, 3.0f, {0, 1}},
        {"diagonal, limited", 1, 1, 0, false, true, 6.0f, {d, d}},
        {"diagonal, not limited", 1, 1, 0, false, false, 6.0f * std::sqrt(2.0f), {d, d}},
        {"forward, turned right", 0, 1, 90, false, true, 6.0f, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Build();
        pc->m_LimitDiagonalSpeed = c.limitDiagonal;
        player->transform().SetEulerAngles({0, c.yaw, 0});
        Settle();
        Hold("Horizontal", c.h);
        Hold("Vertical", c.v);
        if (c.run) Key("left shift", true);
        RunFor(0.2);
        const glm::vec3 p0 = Pos();
        // The distance is divided by the physics time that really passed, not by the 1.0 asked
        // for. One step more or less in that second would shift the result by 2 percent, which is
        // twice the tolerance. The 0.2 s before this keep the start of the movement out of the
        // measurement.
        const double t0 = Time::fixedTime;
        RunFor(1.0);
        const glm::vec3 p1 = Pos();
        const float elapsed = static_cast<float>(Time::fixedTime - t0);
        const glm::vec2 moved{p1.x - p0.x, p1.z - p0.z};
        EXPECT_NEAR(glm::length(moved) / elapsed, c.speed, c.speed * 0.01f);
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-3f);
        EXPECT_NEAR(p1.y, p0.y, 0.01f) << "stays on the floor";
        EXPECT_TRUE(pc->grounded());
    }
}

TEST_F(PlayerMovementTest, HeldJumpGivesOneJumpUntilReleasedOnTheGround) {
    Build();
    Settle();
    JumpCounter counter;
    float top = 0.0f;
    Key("space", true);
    // 120 frames are two seconds, while a jump at speed 8 under gravity 20 lasts 2 * 8 / 20 = 0.8
    // s. A held key that jumped again would therefore show up in the count.
    for (int i = 0; i < 120; ++i) {
        Step();
        counter.Watch(*pc);
        top = std::max(top, Pos().y - kStandOffset);
    }
    EXPECT_EQ(counter.jumps, 1);
    // v^2 / 2g = 64 / 40, within the error of the fixed step.
    EXPECT_NEAR(top, 1.6f, 0.1f);
    EXPECT_TRUE(pc->grounded());
    EXPECT_EQ(pc->jumpTimer(), 0) << "a held button does not count towards the next jump";

    Key("space", false);
    // Three frames are 0.05 s, long enough for at least two physics steps to see the key up while
    // the player is on the ground.
    Step(3);
    Key("space", true);
    // Half a second is shorter than one jump, so the counter, which carries on from 1, can gain
    // just one more.
    for (int i = 0; i < 30; ++i) {
        Step();
        counter.Watch(*pc);
    }
    EXPECT_EQ(counter.jumps, 2);
}

TEST_F(PlayerMovementTest, JumpHeldInTheAirJumpsOnTheFirstGroundedStep) {
    Options o;
    o.start = {10.5f, 3.0f + kStandOffset + 0.02f, 10.5f};
    Build(o);
    Box("ledge", {10.5f, 1.5f, 10.5f}, {4, 3, 4}); // top at y = 3, edge at z = 12.5
    Settle();
    Hold("Vertical", 1);
    ASSERT_TRUE(RunUntil([&] { return pc->falling(); }));
    Hold("Vertical", 0);
    // Pressed only after the fall has begun, so the jump cannot come from the ledge. The drop of 3
    // takes about 0.55 s and the jump 0.8 s, which together fit in the 1.5 s of the loop below.
    Key("space", true);
    JumpCounter counter;
    float lowest = Pos().y;
    for (int i = 0; i < 90; ++i) {
        Step();
        counter.Watch(*pc);
        // Frozen at the first jump, so this is the height the jump started from. Had the player
        // jumped in mid-air, it would be well above the lower floor.
        if (counter.jumps == 0) lowest = std::min(lowest, Pos().y);
    }
    EXPECT_EQ(counter.jumps, 1);
    EXPECT_NEAR(lowest, kStandOffset, 0.15f) << "the jump starts from the lower floor";
}

TEST_F(PlayerMovementTest, HardLandingsPlayTheirSoundAndThrowDust) {
    struct Case {
        float drop;
        const char* sound; // nullptr: silent
        size_t bursts;
    };
    // The drops lie on both sides of two limits: one between 9 and 11, where sound begins, and one
    // between 11 and 13, where the clip changes and dust is added.
    for (const Case& c :
         {Case{9.0f, nullptr, 0}, Case{11.0f, "fallsmall", 0}, Case{13.0f, "fallbig", 1}}) {
        SCOPED_TRACE(c.drop);
        Fresh();
        Options o;
        o.withWorld = true;
        o.floorTop = 1.0f;
        o.start = {10.5f, 1.0f + kStandOffset + c.drop, 10.5f};
        Build(o);
        world->TrySetBlock(10, 0, 10, 3); // under the player's cell
        SoundManager* sounds = AddLandingSounds();
        ASSERT_TRUE(RunUntil([&] { return pc->grounded(); }));
        NextStep(); // the landing is judged on the first grounded step
        auto playing = Playing(sounds);
        if (c.sound) {
            ASSERT_EQ(playing.size(), 1u);
            EXPECT_EQ(playing[0].first, c.sound);
            EXPECT_FLOAT_EQ(playing[0].second, 0.25f);
        } else {
            EXPECT_TRUE(playing.empty());
        }
        ASSERT_EQ(Bursts(), c.bursts);
        if (c.bursts == 0) continue;
        for (auto& obj : scene->objects()) {
            if (!obj->GetComponent<ParticleBurst>()) continue;
            EXPECT_NEAR(glm::distance(obj->transform().position(), Pos() - glm::vec3(0, 1, 0)),
                        0.0f, 0.05f);
            auto* r = obj->GetComponent<MeshRenderer>();
            ASSERT_TRUE(r && r->material);
            // Particle textures are indexed by block number less one, so block 3 under the player
            // gives entry 2.
            EXPECT_EQ(r->material->mainTexture, world->particleTextures[2]);
        }
    }
}

TEST_F(PlayerMovementTest, FlyingRisesSinksWithDownWinningAndHasNoGravity) {
    Build();
    Settle();
    const float ground = Pos().y;
    Key("t", true);
    ASSERT_TRUE(RunUntil([&] { return pc->flying(); }));
    // Released once the mode has changed, so that a later press starts from a key that is up.
    Key("t", false);
    EXPECT_EQ(pc->moveDirection(), glm::vec3(0.0f));

    Key("space", true);
    RunFor(1.0);
    Key("space", false);
    // Gives the physics steps time to see the release, so that `high` is a resting height and the
    // near-exact hover check below can hold.
    RunFor(0.1);
    const float high = Pos().y;
    // One second at a flying speed of 10. The tolerance of 0.4 is worth two steps of 0.2 each.
    EXPECT_NEAR(high - ground, 10.0f, 0.4f);

    RunFor(1.0);
    EXPECT_FLOAT_EQ(Pos().y, high) << "hovering: no gravity while flying";

    Key("space", true);
    Key("left ctrl", true);
    RunFor(0.5);
    EXPECT_NEAR(Pos().y, high - 5.0f, 0.4f) << "up and down held: down";
    Key("left ctrl", false);
    Key("space", false);
    EXPECT_TRUE(pc->flying());
}

TEST_F(PlayerMovementTest, LeavingFlightMidAirStartsFromRestOnTheGroundedStateItLeft) {
    Build();
    Settle();
    Key("t", true);
    ASSERT_TRUE(RunUntil([&] { return pc->flying(); }));
    Key("t", false);
    Key("space", true);
    RunFor(0.5);
    // Space still held: it is also the jump button once the player walks again.
    Key("t", true);
    ASSERT_TRUE(RunUntil([&] { return !pc->flying(); }));
    Key("t", false);
    EXPECT_EQ(pc->moveDirection(), glm::vec3(0.0f));
    EXPECT_TRUE(pc->grounded()) << "the flag from before the flight";
    EXPECT_FALSE(pc->falling());

    // The first walking step is a grounded one, so the held button jumps in mid-air; the fall
    // start is taken on the step after, where the player really is.
    const double t0 = Time::fixedTime;
    // Waits for exactly two steps. After one, the time has moved by 0.02, still short of 0.03, and
    // after two by 0.04. Aiming halfway between them keeps rounding in the sum of steps from
    // deciding the count.
    ASSERT_TRUE(RunUntil([&] { return Time::fixedTime >= t0 + kStep * 1.5; }));
    EXPECT_GT(pc->moveDirection().y, pc->m_JumpSpeed - 1.0f);
    EXPECT_TRUE(pc->falling());
    // Half a second of rising at 10 lifts the player by about 5, so a start level above 4.5 was
    // taken in the air and not left over from the floor.
    EXPECT_GT(pc->fallStartLevel(), kStandOffset + 4.5f);
    Key("space", false);
    ASSERT_TRUE(RunUntil([&] { return pc->grounded(); }));
}

TEST_F(PlayerMovementTest, AFallUnderWayWhenFlightBeganIsMeasuredFromItsStart) {
    Options o;
    o.start = {10.5f, kStandOffset + 20.0f, 10.5f};
    Build(o);
    RunFor(0.2);
    ASSERT_TRUE(pc->falling());
    const float start = pc->fallStartLevel();
    Key("t", true);
    ASSERT_TRUE(RunUntil([&] { return pc->flying(); }));
    Key("t", false);
    Key("left ctrl", true);
    // Sinking some 17 units at speed 10 takes about 1.7 s, well within the default limit of 5.
    ASSERT_TRUE(RunUntil([&] { return Pos().y < kStandOffset + 3.0f; }));
    Key("left ctrl", false);
    EXPECT_TRUE(pc->falling());
    EXPECT_EQ(pc->fallStartLevel(), start);
    // On its own, a drop of 3 would land in silence, as one of 9 does in the landing test. Hearing
    // the big clip shows that the start level outlived the flight.
    SoundManager* sounds = AddLandingSounds();
    Key("t", true);
    ASSERT_TRUE(RunUntil([&] { return pc->grounded(); }));
    NextStep(); // the landing is judged on the first grounded step
    auto playing = Playing(sounds);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].first, "fallbig") << "a drop of about 3 that counts as 20";
}

TEST_F(PlayerMovementTest, PauseInventoryAndDisabledControlsFreezeAJumpInTheAir) {
    enum class Block { Pause, Inventory, Controls };
    for (Block b : {Block::Pause, Block::Inventory, Block::Controls}) {
        SCOPED_TRACE(static_cast<int>(b));
        Fresh();
        Build();
        Settle();
        EXPECT_TRUE(VirtualControls::cursorLocked());
        EXPECT_FALSE(VirtualControls::cursorVisible());
        Key("space", true);
        // Half of the 1.6 a jump reaches. The upward speed is still about 5.7 here, so the player
        // has a clear velocity to keep and further to rise after the freeze.
        ASSERT_TRUE(RunUntil([&] { return Pos().y > kStandOffset + 0.8f; }));
        Key("space", false);
        // Turns the chosen block on or off. controlsEnabled has the opposite sense of the other
        // two switches, hence the negation.
        auto set = [&](bool on) {
            if (b == Block::Pause) pause->paused = on;
            if (b == Block::Inventory) inventory->SetActive(on);
            if (b == Block::Controls) pc->controlsEnabled = !on;
        };
        set(true);
        // The block takes hold during this frame. Position and velocity are noted after it, so
        // that they can be compared exactly half a second later.
        Step();
        const glm::vec3 p = Pos();
        const glm::vec3 v = pc->moveDirection();
        RunFor(0.5);
        EXPECT_EQ(Pos(), p);
        EXPECT_EQ(pc->moveDirection(), v);
        // Pause and inventory free the cursor for their menus, while disabled controls leave it
        // locked and hidden.
        const bool menu = b != Block::Controls;
        EXPECT_EQ(VirtualControls::cursorVisible(), menu);
        EXPECT_EQ(VirtualControls::cursorLocked(), !menu);

        set(false);
        const double t0 = Time::fixedTime;
        // A frame is shorter than a physics step, so the first frame that moves the fixed time has
        // run just one. The velocity should then have lost one step of gravity, 20 * 0.02 = 0.4.
        ASSERT_TRUE(RunUntil([&] { return Time::fixedTime > t0; }));
        EXPECT_NEAR(pc->moveDirection().y, v.y - pc->m_Gravity * kStep, 1e-4f)
            << "resumes with the velocity it had";
        EXPECT_GT(Pos().y, p.y) << "still on the way up";
        ASSERT_TRUE(RunUntil([&] { return pc->grounded(); }));
    }
}

TEST_F(PlayerMovementTest, PitchStaysWithinStraightUpAndDownAndTheBodyStaysUpright) {
    Build();
    Settle();
    // Turning sideways at the same time makes the later checks count: the body has to stay
    // upright, and the camera in line with it, while the yaw changes too.
    Hold("Mouse X", 3.0f);
    Hold("Mouse Y", 100.0f);
    RunFor(0.1);
    // Looking up is negative pitch. An axis value of 100 in each step would go far past straight
    // up without the clamp.
    EXPECT_FLOAT_EQ(pc->pitch(), -90.0f);
    EXPECT_NEAR(glm::distance(camera->transform().forward(), glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
    Hold("Mouse Y", -100.0f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(pc->pitch(), 90.0f);
    EXPECT_NEAR(glm::distance(camera->transform().forward(), glm::vec3(0, -1, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(player->transform().up(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(camera->transform().right(), player->transform().right()), 0.0f,
                1e-4f)
        << "the camera only pitches";
}

TEST_F(PlayerMovementTest, InvertedMouseFlipsTiltOnly) {
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        Fresh();
        Build();
        pause->invertMouse = invert;
        Settle();
        Hold("Mouse X", 0.5f);
        Hold("Mouse Y", 0.5f);
        const double t0 = Time::fixedTime;
        RunFor(0.2);
        // The view turns once per physics step, so the expected angle needs the number of steps.
        // Rounding removes the small error that summed times carry, so about 0.2 s becomes a whole
        // number near 10.
        const float steps = std::round(static_cast<float>((Time::fixedTime - t0) / kStep));
        const float perStep = 0.5f * pc->mouseSens;
        EXPECT_NEAR(pc->pitch(), (invert ? 1.0f : -1.0f) * perStep * steps, 1e-3f);
        EXPECT_NEAR(player->transform().eulerAngles().y, perStep * steps, 1e-3f);
        EXPECT_FLOAT_EQ(pc->mouseX, perStep);
        EXPECT_FLOAT_EQ(pc->mouseY, invert ? -perStep : perStep);
    }
}

TEST_F(PlayerMovementTest, WithoutACameraTheViewStaysAndMovementGoesOn) {
    Options o;
    o.withCamera = false;
    Build(o);
    LogCapture log;
    // One line every physics step: kept out of the output; the capture still sees them.
    struct Quiet {
        Quiet() { Log::SetEnabled(false); }
        ~Quiet() { Log::SetEnabled(true); }
    } quiet;
    Settle();
    const glm::vec3 p0 = Pos();
    Hold("Vertical", 1);
    Hold("Mouse X", 1);
    RunFor(0.5);
    EXPECT_TRUE(log.Contains("No camera assigned to PlayerController!"));
    // Half a second at walking speed 6 covers about 3 units, and the bound of 2 leaves room for
    // the start.
    EXPECT_GT(Pos().z - p0.z, 2.0f);
    // Mouse X was held all along, so without a camera the body does not turn either, and walking
    // stays along +z.
    EXPECT_NEAR(player->transform().eulerAngles().y, 0.0f, 1e-4f);
}

TEST_F(PlayerMovementTest, SlidesOnlyWhereASwitchSaysSo) {
    struct Case {
        const char* what;
        float slope;
        const char* tag;
        bool overLimitSwitch, taggedSwitch;
        bool slides;
    };
    const Case cases[] = {
        {"tagged, switches off", 20, "Slide", false, false, false},
        {"tagged, tag switch on", 20, "Slide", false, true, true},
        {"untagged, tag switch on", 20, "Untagged", false, true, false},
        {"too steep, switches off", 50, "Untagged", false, false, false},
        {"too steep, slope switch on", 50, "Untagged", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Options o;
        const glm::vec3 centre{10.5f, -3.0f, 10.5f};
        const glm::quat tilt = Transform::FromEuler({c.slope, 0, 0});
        // Tilting about x leans the normal toward +z, which makes +z downhill. The ramp is 4
        // thick, so its top face lies 2 from the centre along this normal, and the player starts
        // above that point for every slope.
        const glm::vec3 n = tilt * glm::vec3(0, 1, 0);
        o.start = centre + n * 2.0f + glm::vec3(0, 1.6f, 0);
        Build(o);
        // The flat floor is out of the way, so the ramp alone can ground the player.
        floor->sceneObject().SetActive(false);
        BoxCollider* ramp = Box("ramp", centre, {30, 4, 30});
        ramp->transform().SetRotation(tilt);
        ramp->sceneObject().tag = c.tag;
        pc->m_SlideWhenOverSlopeLimit = c.overLimitSwitch;
        pc->m_SlideOnTaggedObjects = c.taggedSwitch;
        bool slid = false, steppedGrounded = false;
        glm::vec3 slide{0.0f};
        ASSERT_TRUE(RunUntil([&] { return pc->grounded(); }));
        for (int i = 0; i < 60; ++i) {
            // Only steps that began on the ground took the slide decision.
            if (!pc->grounded()) {
                Step();
                continue;
            }
            NextStep();
            steppedGrounded = true;
            // Losing player control on a grounded step is what marks a slide, and the velocity is
            // kept from that same step.
            if (!pc->playerControl()) {
                slid = true;
                slide = pc->moveDirection();
            }
        }
        // Without a grounded step `slid` would stay false, and the cases that expect no slide
        // would pass without testing anything.
        ASSERT_TRUE(steppedGrounded);
        EXPECT_EQ(slid, c.slides);
        if (slid) {
            // Straight downhill along the ramp at the slide speed (gravity's share included).
            const glm::vec3 flat{slide.x, 0.0f, slide.z};
            EXPECT_GT(slide.z, 0.0f);
            EXPECT_NEAR(slide.x, 0.0f, 1e-4f);
            // The slide follows the ramp, so its horizontal part is the slide speed times the
            // cosine of the slope: about 0.94 of it at 20 degrees and 0.64 at 50.
            EXPECT_NEAR(glm::length(flat), pc->m_SlideSpeed * std::cos(glm::radians(c.slope)),
                        0.05f);
        }
    }
}

TEST_F(PlayerMovementTest, OnScreenFlyButtonsToggleFlightAndLiftThePlayer) {
    Build();
    auto* controls = scene->CreateObject("TouchControls")->AddComponent<OnScreenControls>();
    controls->SetLayout(game::TouchButtons());
    SceneObject* up = scene->CreateObject("UpBtn");
    SceneObject* down = scene->CreateObject("DownBtn");
    pc->UpBtn = up->ref();
    pc->DownBtn = down->ref();
    pc->UpPress = up->AddComponent<PointerScript>()->ref<PointerScript>();
    pc->DownPress = down->AddComponent<PointerScript>()->ref<PointerScript>();
    // Fly calls a method by name on the player, while the up and down buttons pass the press to
    // their target objects. There PointerScript holds it in isPress, where the controller can read
    // it.
    controls->layout.Find("Fly")->target = player->ref();
    controls->layout.Find("Fly")->method = "FlyingMode";
    controls->layout.Find("FlyUp")->target = up->ref();
    controls->layout.Find("FlyDown")->target = down->ref();
    Settle();
    EXPECT_FALSE(up->activeSelf()) << "shown only while flying";

    auto centre = [&](const char* name) {
        // Button rectangles are fractions of the screen, and touches are given in pixels of the
        // 1280 x 720 display.
        const ScreenRect& r = controls->layout.Find(name)->rect;
        return glm::vec2((r.x + r.width * 0.5f) * 1280.0f, (r.y + r.height * 0.5f) * 720.0f);
    };
    // The finger goes down and up before a single frame runs, so even a tap this short has to
    // toggle flight.
    Input::TouchEvent(0, TouchPhase::Began, centre("Fly"));
    Input::TouchEvent(0, TouchPhase::Ended, centre("Fly"));
    Step();
    EXPECT_TRUE(pc->flying());
    EXPECT_TRUE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());

    LogCapture log;
    const float y0 = Pos().y;
    Input::TouchEvent(1, TouchPhase::Began, centre("FlyUp"));
    RunFor(0.5);
    EXPECT_TRUE(pc->UpPress->isPress);
    // The object's name is joined to the message without a space.
    EXPECT_TRUE(log.Contains("UpBtnGame Object Click in Progress"));
    EXPECT_NEAR(Pos().y - y0, 0.5f * pc->flyingSpeed, 0.4f);
    Input::TouchEvent(1, TouchPhase::Ended, centre("FlyUp"));
    Step();
    EXPECT_FALSE(pc->UpPress->isPress);
    EXPECT_TRUE(log.Contains("UpBtnNo longer being clicked"));
}

// A save without a floor under the player: the fall has a top speed, and below the world the
// player comes back on the ground nearest to it instead of falling for ever.
TEST_F(PlayerMovementTest, AFallHasATopSpeedAndEndsOnTheGroundBelowTheWorld) {
    Options far;
    far.floorTop = -5000.0f;
    far.start = {10.5f, 200.0f, 10.5f};
    Build(far); // no world: nothing brings the player back, the fall only goes on
    pc->SetEnabled(true);
    float fastest = 0.0f;
    // Without a cap, six seconds at gravity 20 would reach a speed of 120 and cover 360 units, so
    // the floor at -5000 cannot end the fall early.
    for (int i = 0; i < 6 * 60; ++i) {
        Step();
        // Falling is negative, so the smallest value is the highest speed.
        fastest = std::min(fastest, pc->moveDirection().y);
    }
    EXPECT_GE(fastest, -pc->m_TerminalVelocity - 1e-3f);
    EXPECT_LT(fastest, -pc->m_TerminalVelocity + 1.0f) << "six seconds reach the top speed";

    Fresh();
    Options noFloor = far;
    noFloor.withWorld = true;
    noFloor.start = {10.5f, 5.0f, 10.5f};
    Build(noFloor);
    // The only ground: a pillar four blocks high in column (13, 9), and a lower one farther off.
    for (int y = 0; y < 4; ++y) world->TrySetBlock(13, y, 9, 1);
    // The pillar's centre is about 3.6 from the player's column and this block about 28, so
    // landing here would show a wrong choice of nearest ground.
    world->TrySetBlock(30, 0, 30, 1);
    pc->SetEnabled(true);
    LogCapture log;
    bool back = false;
    for (int i = 0; i < 3 * 60 && !back; ++i) {
        Step();
        // The player starts at x = 10.5 and falls straight down, so only being moved to the pillar
        // can satisfy both conditions.
        back = Pos().y > 4.0f && Pos().x > 13.0f;
    }
    ASSERT_TRUE(back) << "at " << Pos().x << ", " << Pos().y << ", " << Pos().z;
    // Column (13, 9) spans x from 13 to 14 and z from 8 to 9, so its centre is 13.5, 8.5.
    EXPECT_FLOAT_EQ(Pos().x, 13.5f);
    EXPECT_FLOAT_EQ(Pos().z, 8.5f);
    EXPECT_NEAR(Pos().y - kStandOffset, 4.0f, 0.15f) << "feet on the pillar's top";
    EXPECT_EQ(pc->moveDirection(), glm::vec3(0.0f)) << "at rest";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("fell out of the world"));
}

} // namespace
