/*
 * Sends touches to on-screen controls and checks the quads that come out of the interface's draw
 * list. The fixture puts an OnScreenControls with the game's touch layout into the scene and
 * forces it visible. The tests change its input or settings, step a frame where touches have to be
 * taken in, then build a fresh list. The stick is recognised by its ring and disc textures, a
 * button by an untextured quad that matches its layout rectangle.
 */
#include <gtest/gtest.h>

#include "engine/input/OnScreenControls.h"
#include "engine/input/VirtualControls.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/UserInterface.h"
#include "game/player/TouchButtons.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class ControlsDrawingTest : public UiFixture {
  protected:
    // The base set-up runs first because it provides the scene that the controls are created in.
    void SetUp() override {
        UiFixture::SetUp();
        controls = scene->CreateObject("Controls")->AddComponent<OnScreenControls>();
        controls->SetLayout(game::TouchButtons());
        controls->show = OnScreenControls::Show::Always;
        Step();
    }
    // Returns a new vector each time. The lookups below return pointers into the vector they are
    // given, so a caller must keep it alive while using the result.
    std::vector<UiQuad> Quads() {
        UiDrawList list;
        UserInterface::BuildDrawList(*scene, list);
        return list.quads;
    }
    // The first quad drawn with `texture`, or nullptr.
    static const UiQuad* WithTexture(const std::vector<UiQuad>& qs,
                                     const std::shared_ptr<Texture>& texture) {
        for (const UiQuad& q : qs)
            if (q.texture == texture) return &q;
        return nullptr;
    }
    // The plain rectangle that fills the button's area.
    const UiQuad* ButtonBack(const std::vector<UiQuad>& qs, const char* name) {
        // Layout rectangles are fractions of the 1280 x 720 screen, compared here in pixels to
        // within half a pixel. The name must exist in the layout, as the result of Find is used
        // unchecked.
        const ScreenRect r = controls->layout.Find(name)->rect;
        for (const UiQuad& q : qs)
            if (!q.texture && std::abs(q.rect.min.x - r.x * 1280) < 0.5f &&
                std::abs(q.rect.min.y - r.y * 720) < 0.5f &&
                std::abs(q.rect.size.x - r.width * 1280) < 0.5f &&
                std::abs(q.rect.size.y - r.height * 720) < 0.5f)
                return &q;
        return nullptr;
    }

    OnScreenControls* controls = nullptr;
};

TEST_F(ControlsDrawingTest, TheStickRingSitsWhereTheThumbLandedWithTheKnobDeflected) {
    // The stick radius is a fraction of the screen height, hence 720 and not 1280.
    const float radius = controls->layout.stickRadius * 720;
    Input::TouchEvent(1, TouchPhase::Began, {200, 300});
    Step();
    Input::TouchEvent(1, TouchPhase::Moved, {200 + radius * 2, 300});
    Step();
    auto qs = Quads();
    const UiQuad* ring = WithTexture(qs, RingTexture());
    const UiQuad* knob = WithTexture(qs, DiscTexture());
    ASSERT_TRUE(ring && knob);
    EXPECT_NEAR(ring->rect.center().x, 200, 0.5f);
    EXPECT_NEAR(ring->rect.size.x, 2 * radius, 0.5f);
    // Pulled twice the radius: the knob stops at the rim.
    EXPECT_NEAR(knob->rect.center().x, 200 + radius, 0.5f);
    Input::TouchEvent(1, TouchPhase::Ended, {200 + radius * 2, 300});
    Step();
    // Reassigning the vector leaves ring and knob dangling, so both are looked up afresh from here
    // on.
    qs = Quads();
    EXPECT_EQ(WithTexture(qs, DiscTexture()), nullptr);
    ASSERT_TRUE(WithTexture(qs, RingTexture())) << "a faint ring at rest";
}

TEST_F(ControlsDrawingTest, AHeldButtonIsDrawnDarkerAndOnlyVisibleButtonsAreDrawn) {
    const ScreenRect jump = controls->layout.Find("Jump")->rect;
    const glm::vec2 centre{(jump.x + jump.width / 2) * 1280, (jump.y + jump.height / 2) * 720};
    const auto idle = Quads();
    const UiQuad* before = ButtonBack(idle, "Jump");
    ASSERT_TRUE(before);
    const float idleAlpha = before->color.w;
    Input::TouchEvent(2, TouchPhase::Began, centre);
    Step();
    auto qs = Quads();
    const UiQuad* held = ButtonBack(qs, "Jump");
    ASSERT_TRUE(held);
    // Held means more opaque (higher alpha) and nearly black (red under 0.2).
    EXPECT_GT(held->color.w, idleAlpha);
    EXPECT_LT(held->color.x, 0.2f);

    // A button whose object is inactive is neither drawn nor pressable.
    SceneObject* target = scene->CreateObject("UpBtn");
    controls->layout.Find("FlyUp")->target = target->ref();
    target->SetActive(false);
    // No frame is stepped after the target is switched off: its state counts when the list is
    // built. The temporary vector lives until the end of this statement, long enough for the
    // comparison with nullptr.
    EXPECT_EQ(ButtonBack(Quads(), "FlyUp"), nullptr);
}

TEST_F(ControlsDrawingTest, OnADesktopTheyAppearWithTheFirstTouchOnly) {
    controls->show = OnScreenControls::Show::Never;
    // An empty list also shows that nothing else in the scene draws, so the quads found below can
    // only come from the controls.
    EXPECT_TRUE(Quads().empty());
    controls->show = OnScreenControls::Show::AfterFirstTouch;
    // One touch, and the screen counts as a touch screen from then on.
    Input::TouchEvent(3, TouchPhase::Began, {900, 400});
    Step();
    EXPECT_FALSE(Quads().empty());
    controls->SetEnabled(false);
    EXPECT_TRUE(Quads().empty());
}

} // namespace
