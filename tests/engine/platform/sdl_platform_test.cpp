#include <cstdlib>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlPlatform.h"

using namespace engine;

namespace {

// A key at `position`, which the keyboard's layout calls `k` (what a US layout calls it unless
// given).
SDL_Event Key(SDL_Scancode position, bool down, bool repeat = false, SDL_Keycode k = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = position;
    e.key.keysym.sym = k ? k : SDL_SCANCODE_TO_KEYCODE(position);
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(FramePacerTest, KeepsToTheTargetAndRestartsAfterALateFrame) {
    FramePacer p;
    EXPECT_EQ(p.WaitBeforeNextFrame(0.0), 0.0); // no cap
    p.SetTarget(50);                            // 20 ms a frame
    EXPECT_EQ(p.WaitBeforeNextFrame(0.0), 0.0);
    p.FrameStarted(1.000);
    EXPECT_NEAR(p.WaitBeforeNextFrame(1.005), 0.015, 1e-9);
    EXPECT_EQ(p.WaitBeforeNextFrame(1.030), 0.0);
    // On time: the next deadline follows the schedule, not the moment the frame began.
    p.FrameStarted(1.021);
    EXPECT_NEAR(p.WaitBeforeNextFrame(1.021), 0.019, 1e-9);
    // Far behind: no burst of short frames to catch up.
    p.FrameStarted(1.500);
    EXPECT_NEAR(p.WaitBeforeNextFrame(1.500), 0.020, 1e-9);
    p.SetTarget(-1);
    EXPECT_EQ(p.WaitBeforeNextFrame(1.500), 0.0);
}

TEST(SdlEventsTest, KeysArriveUnderTheEngineNames) {
    Input::Reset();
    SdlPlatform platform;
    // By position: on a French keyboard the key where W sits says Z, the digit row's first key
    // '&', and the game still walks forward and picks slot 1.
    struct Case {
        SDL_Scancode position;
        SDL_Keycode layoutKey;
        const char* name;
    } cases[] = {{SDL_SCANCODE_W, SDLK_z, "w"},
                 {SDL_SCANCODE_A, SDLK_q, "a"},
                 {SDL_SCANCODE_1, SDLK_AMPERSAND, "1"},
                 {SDL_SCANCODE_SPACE, 0, "space"},
                 {SDL_SCANCODE_LSHIFT, 0, "left shift"},
                 {SDL_SCANCODE_LCTRL, 0, "left ctrl"},
                 {SDL_SCANCODE_ESCAPE, 0, "escape"},
                 {SDL_SCANCODE_E, 0, "e"},
                 {SDL_SCANCODE_T, 0, "t"},
                 {SDL_SCANCODE_UP, 0, "up"}};
    for (const Case& c : cases) {
        platform.HandleEvent(Key(c.position, true, false, c.layoutKey));
        // Auto-repeat is not a new press.
        platform.HandleEvent(Key(c.position, true, true, c.layoutKey));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(c.name)) << c.name;
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKey(c.name)) << c.name;
        EXPECT_FALSE(Input::GetKeyDown(c.name)) << c.name;
    }
    // Losing the window's focus lets go of everything held.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    platform.HandleEvent(focus);
    Input::BeginFrame();
    for (const Case& c : cases) EXPECT_FALSE(Input::GetKey(c.name)) << c.name;

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(platform.closeRequested());
    platform.HandleEvent(quit);
    EXPECT_TRUE(platform.closeRequested());
}

TEST(SdlEventsTest, ThePhonesBackGestureIsEscape) {
    Input::Reset();
    SdlPlatform platform;
    platform.HandleEvent(Key(SDL_SCANCODE_AC_BACK, true));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    platform.HandleEvent(Key(SDL_SCANCODE_AC_BACK, false));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
}

// Mouse and touch positions need a window to measure against.
class SdlWindowEventsTest : public testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowConfig wc;
        wc.width = 200;
        wc.height = 100;
        std::string err;
        if (!platform.Open(wc, &err)) GTEST_SKIP() << "no window on the offscreen driver: " << err;
        size = platform.drawableSize();
    }
    SdlPlatform platform;
    glm::ivec2 size{0};
};

TEST_F(SdlWindowEventsTest, MouseAndTouchesUsePixelsWithYUp) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 50;
    move.motion.y = 20; // rows from the top
    move.motion.xrel = 5;
    move.motion.yrel = 10; // moved down the screen
    platform.HandleEvent(move);
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(),
              glm::vec2(50.0f * size.x / 200, size.y - 20.0f * size.y / 100));
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(5.0f * size.x / 200, -10.0f * size.y / 100));

    struct Button {
        Uint8 sdl;
        int engine;
    } buttons[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const Button& b : buttons) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = b.sdl;
        platform.HandleEvent(e);
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetMouseButtonDown(b.engine)) << b.engine;
    }
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    platform.HandleEvent(wheel);
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), 1.0f);

    // Two fingers get ids 0 and 1; a finger going down after the first lifted takes 0 again.
    platform.HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    platform.HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.fingerId, 0);
    EXPECT_EQ(a.position, glm::vec2(0.25f * size.x, 0.75f * size.y));
    EXPECT_EQ(b.fingerId, 1);
    EXPECT_EQ(b.position, glm::vec2(0.5f * size.x, 0.0f));
    EXPECT_EQ(a.phase, TouchPhase::Began);
    platform.HandleEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    platform.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f)); // never went down here
    Input::BeginFrame();
    platform.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    Input::BeginFrame();
    bool sawNew = false;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) {
            EXPECT_EQ(Input::GetTouch(i).fingerId, 0);
            sawNew = true;
        }
    EXPECT_TRUE(sawNew);
}

TEST_F(SdlWindowEventsTest, F11TogglesFullscreenAndStillReachesTheGame) {
    EXPECT_FALSE(platform.fullscreen());
    platform.HandleEvent(Key(SDL_SCANCODE_F11, true));
    EXPECT_TRUE(platform.fullscreen());
    platform.HandleEvent(Key(SDL_SCANCODE_F11, false));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("f11"));
    platform.HandleEvent(Key(SDL_SCANCODE_F11, true));
    EXPECT_FALSE(platform.fullscreen());
}

} // namespace

namespace {

// The back buffer has colour and depth only: nothing draws with a stencil, and a software driver
// pays for clearing one on every frame.
TEST_F(SdlWindowEventsTest, TheBackBufferHasDepthAndNoStencil) {
    GLint depth = 0, stencilType = -1, stencil = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
    if (stencilType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(stencil, 0) << "attachment type " << stencilType;
}

} // namespace
