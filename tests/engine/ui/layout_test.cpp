/*
 * Checks where canvas elements land on screen, and what the draw list and the hit test make of
 * them. Elements are placed by an anchor, given as a fraction of the parent, plus an offset and a
 * size in canvas units, which the scale factor turns into pixels. The tests step no frames: a
 * changed property shows in the next rectangle, draw list or hit test asked for. A list that is
 * used again is cleared before it is rebuilt.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/UserInterface.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class LayoutTest : public UiFixture {};

// Compares in pixels; min is the lower-left corner, with y growing upwards.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

TEST_F(LayoutTest, AnchoredElementsFollowTheScreenAndTheScaleFactor) {
    Image* corner = AddImage("TopRight", {1, 1}, {-10, -10}, {100, 50});
    Image* bottom = AddImage("Bottom", {0.5f, 0}, {0, 20}, {200, 40});
    // The element's own top right corner sits 10 units in from the screen's: 1280 - 10 - 100 =
    // 1170 and 720 - 10 - 50 = 660.
    ExpectRect(corner->screenRect(), {1280 - 110, 720 - 60}, {100, 50});
    ExpectRect(bottom->screenRect(), {540, 20}, {200, 40});

    // A portrait phone at twice the scale: the same corners, twice the pixels.
    Input::SetScreenSize({720, 1280});
    scaler->scaleFactor = 2.0f;
    ExpectRect(corner->screenRect(), {720 - 220, 1280 - 120}, {200, 100});
    ExpectRect(bottom->screenRect(), {160, 40}, {400, 80});
}

TEST_F(LayoutTest, StretchedChildrenAndPivotsWorkInsideTheirParent) {
    Image* panel = AddImage("Panel", {0, 0}, {100, 100}, {400, 200});
    auto* childObj = scene->CreateObject("Fill", &panel->transform());
    auto* child = childObj->AddComponent<RectTransform>();
    // An inset of 10 on each side: the 400 x 200 panel leaves 380 x 180.
    child->Stretch(10);
    ExpectRect(child->screenRect(), {110, 110}, {380, 180});

    // Anchored to the middle of the panel's bottom edge, x = 300. The pivot at the right end puts
    // the right edge at 305, so the left one is at 255.
    child->SetAnchors({0.5f, 0}, {0.5f, 0});
    child->pivot = {1, 0};
    child->size = {50, 30};
    child->SetOffset({5, 0});
    ExpectRect(child->screenRect(), {100 + 200 + 5 - 50, 100}, {50, 30});
    // Code that moves an element by its local position moves it on screen.
    childObj->transform().localPosition.x = 25;
    // The local position replaces the offset of 5 and is likewise measured from the anchor: 300 +
    // 25 - 50 = 275.
    EXPECT_NEAR(child->screenRect().min.x, 100 + 200 + 25 - 50, 1e-3f);
}

TEST_F(LayoutTest, FillAmountStaysWithinZeroAndOneAndCutsTheBarFromTheRight) {
    Image* bar = AddImage("Bar", {0, 0}, {0, 0}, {200, 20});
    bar->type = ImageType::Filled;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values outside the range are clamped to the nearer end, and NaN is stored as 0.
    const struct {
        float set, stored;
    } cases[] = {{0.3f, 0.3f}, {-0.1f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {nan, 0.0f}};
    for (auto c : cases) {
        bar->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.stored) << c.set;
    }
    bar->SetFillAmount(0.25f);
    UiDrawList list;
    UserInterface::BuildDrawList(*scene, list);
    ASSERT_EQ(list.quads.size(), 1u);
    ExpectRect(list.quads[0].rect, {0, 0}, {50, 20});
    // The texture's right edge shrinks along with the width (200 * 0.25 = 50), so the picture is
    // cut off and not squeezed.
    EXPECT_FLOAT_EQ(list.quads[0].uv.z, 0.25f);
    // Empty: nothing left to draw.
    bar->SetFillAmount(0.0f);
    list.Clear();
    UserInterface::BuildDrawList(*scene, list);
    EXPECT_TRUE(list.quads.empty());
}

TEST_F(LayoutTest, CanvasesDrawInSortOrderAndOnlyWhileEnabled) {
    // Both images cover the screen centre, so the order of the canvases alone decides which one a
    // hit test at (640, 360) finds.
    Image* low = AddImage("Low", {0.5f, 0.5f}, {}, {10, 10});
    auto* topObj = scene->CreateObject("Top");
    topObj->AddComponent<Canvas>()->sortOrder = 5;
    Image* high = AddImage("High", {0.5f, 0.5f}, {}, {10, 10}, topObj);
    high->color = {1, 0, 0, 1};
    // The first canvas of the scene, sorted above the second.
    canvas->sortOrder = 10;
    UiDrawList list;
    UserInterface::BuildDrawList(*scene, list);
    ASSERT_EQ(list.quads.size(), 2u);
    // Later quads are drawn over earlier ones, so the last quad and the hit test must name the
    // same image.
    EXPECT_EQ(list.quads[1].color, low->color);
    EXPECT_EQ(UserInterface::HitTest(*scene, {640, 360}), low);
    canvas->sortOrder = 0;
    list.Clear();
    UserInterface::BuildDrawList(*scene, list);
    EXPECT_EQ(list.quads[1].color, high->color);
    EXPECT_EQ(UserInterface::HitTest(*scene, {640, 360}), high);

    topObj->GetComponent<Canvas>()->SetEnabled(false);
    list.Clear();
    UserInterface::BuildDrawList(*scene, list);
    EXPECT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(UserInterface::HitTest(*scene, {640, 360}), low);
    low->sceneObject().SetActive(false);
    EXPECT_EQ(UserInterface::HitTest(*scene, {640, 360}), nullptr);
}

} // namespace
