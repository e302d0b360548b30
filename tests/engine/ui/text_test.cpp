/*
 * Checks how text turns into textured quads and how fonts are loaded, cached and decoded. The text
 * tests put a label on the fixture's canvas, build the scene's draw list and measure its quads, so
 * scaling, glyph bitmaps and layout are tested together. The font tests call Font directly,
 * without a scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UserInterface.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class TextTest : public UiFixture {
  protected:
    // The label stretches over the whole canvas, so alignment is measured against the full 1280 x
    // 720 screen.
    Text* AddText(const std::string& s, int size) {
        auto* o = scene->CreateObject("Label", &canvasObj->transform());
        o->AddComponent<RectTransform>()->Stretch();
        Text* t = o->AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }
    // The quads of the scene's texts.
    std::vector<UiQuad> Quads() {
        UiDrawList list;
        UserInterface::BuildDrawList(*scene, list);
        return list.quads;
    }
};

TEST_F(TextTest, GlyphsAreRasterisedForTheScaledSize) {
    ASSERT_TRUE(Font::Default()) << "DejaVu Sans is needed for this test";
    Text* t = AddText("H", 20);
    auto small = Quads();
    ASSERT_EQ(small.size(), 1u);
    scaler->scaleFactor = 3.0f;
    EXPECT_EQ(t->pixelSize(), 60);
    auto big = Quads();
    ASSERT_EQ(big.size(), 1u);
    // Three times the size on screen from a bitmap three times as large: one texel per pixel,
    // not a stretched small bitmap.
    EXPECT_NEAR(big[0].rect.size.y, small[0].rect.size.y * 3.0f, 3.0f);
    // uv.w is a fraction of the texture's height, so the product is the number of bitmap rows the
    // quad shows.
    const float texels = big[0].uv.w * static_cast<float>(big[0].texture->height);
    EXPECT_FLOAT_EQ(texels, big[0].rect.size.y);
    EXPECT_NE(big[0].texture, small[0].texture);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
    ASSERT_TRUE(Font::Default());
    Text* t = AddText("Loading\nWorld", 30);
    auto centred = Quads();
    ASSERT_EQ(centred.size(), 12u); // spaces and line breaks draw nothing
    UiRect bounds = centred[0].rect;
    for (auto& q : centred) {
        bounds.min = glm::min(bounds.min, q.rect.min);
        bounds.size = glm::max(bounds.max(), q.rect.max()) - bounds.min;
    }
    EXPECT_NEAR(bounds.center().x, 640.0f, 8.0f);
    EXPECT_NEAR(bounds.center().y, 360.0f, 20.0f);
    t->alignment = TextAnchor::UpperLeft;
    auto left = Quads();
    EXPECT_LT(left[0].rect.min.x, 10.0f);
    // y grows upwards: the top edge is at 720, so text in the upper corner reaches above 680.
    EXPECT_GT(left[0].rect.max().y, 680.0f);
    EXPECT_GT(t->PreferredSize().x, 0.0f);
}

TEST(FontTest, ResizingThroughManySizesKeepsOnlyTheRecentOnes) {
    auto font = Font::Load(Font::kDefaultPath);
    ASSERT_TRUE(font);
    const Font::Glyph g = font->GetGlyph(U'A', 20);
    std::shared_ptr<Texture> page = g.texture;
    // Sizes 21 to 59 are 39 newer entries, enough to push size 20 out.
    for (int px = 21; px < 60; ++px) font->GetGlyph(U'A', px);
    EXPECT_EQ(font->cachedSizes(), Font::kSizesKept);
    // The font let go of the page (only this test's two copies hold it); the size is painted
    // afresh when it comes back.
    EXPECT_EQ(page.use_count(), 2);
    // The old page is still held here, so a new texture can't land at its address and compare
    // equal by chance.
    EXPECT_NE(font->GetGlyph(U'A', 20).texture, page);
    EXPECT_EQ(font->GetGlyph(U'A', 20).size, g.size);
}

TEST(FontTest, AMissingFontIsAnErrorAndDrawsNothing) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/NoSuch.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/NoSuch.ttf"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(FontTest, BrokenUtf8BecomesQuestionMarks) {
    EXPECT_EQ(Font::DecodeUtf8("a\xC3\xA9z"), U"a\u00E9z");
    EXPECT_EQ(Font::DecodeUtf8("a\xC3"), U"a?");
    // The literal is split because a hex escape swallows any hex digits that follow, and b is one.
    EXPECT_EQ(Font::DecodeUtf8("\xFF"
                               "b"),
              U"?b");
}

} // namespace
