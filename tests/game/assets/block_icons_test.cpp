#include <gtest/gtest.h>

#include "game/assets/AtlasGrid.h"
#include "game/assets/AtlasPainter.h"
#include "game/assets/BlockIcons.h"

using namespace game;

namespace {

// The icon pixel (x right, y down from the icon's top-left) of `block` in the icon texture.
glm::ivec4 IconPixel(const engine::Texture& icons, int block, int x, int y) {
    const int ox = ((block - 1) % kIconsPerRow) * kIconPixels;
    const int oy = icons.height - ((block - 1) / kIconsPerRow) * kIconPixels - 1 - y;
    const uint8_t* p = &icons.pixels[(static_cast<size_t>(oy) * icons.width + ox + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

glm::ivec4 TilePixel(const engine::Texture& atlas, TileCoord tile, int x, int y) {
    auto px = TilePixels(atlas, tile);
    const uint8_t* p = &px[(static_cast<size_t>(y) * kTilePixels + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(BlockIconsTest, CubesShowTheirTopAndShadedSidesAndPlantsTheirPicture) {
    auto atlas = PaintBlockAtlas();
    auto icons = PaintBlockIcons(*atlas);
    // Grass: a green top over earthen sides; the corners stay clear.
    const FaceTiles grass = FaceTilesOf(2);
    const glm::ivec4 top = IconPixel(*icons, 2, 32, 18);
    EXPECT_EQ(top.w, 255);
    EXPECT_GT(top.y, top.x) << "the top should be the green grass tile";
    EXPECT_EQ(IconPixel(*icons, 2, 0, 0).w, 0);
    EXPECT_EQ(IconPixel(*icons, 2, 63, 63).w, 0);
    // Low on the left face, the side tile darkened.
    const glm::ivec4 left = IconPixel(*icons, 2, 8, 50);
    EXPECT_EQ(left.w, 255);
    EXPECT_NE(left, IconPixel(*icons, 2, 56, 50)) << "left and right faces are shaded apart";
    EXPECT_NE(grass.side, grass.top);
    // A plant: its side tile, four times as large, with its clear pixels clear.
    const FaceTiles plant = FaceTilesOf(30);
    int checked = 0;
    for (int y = 0; y < kTilePixels; ++y)
        for (int x = 0; x < kTilePixels; ++x) {
            const glm::ivec4 want = TilePixel(*atlas, plant.side, x, y);
            const glm::ivec4 got = IconPixel(*icons, 30, 4 + x * 56 / 16 + 1, 4 + y * 56 / 16 + 1);
            if (want.w == 0) {
                EXPECT_EQ(got.w, 0);
            } else {
                EXPECT_EQ(got, want);
                ++checked;
            }
        }
    EXPECT_GT(checked, 10);
}

TEST(BlockIconsTest, OneSpritePerTiledBlockEachOnItsOwnIcon) {
    auto icons = PaintBlockIcons(*PaintBlockAtlas());
    auto sprites = BlockIconSprites(icons);
    ASSERT_EQ(sprites.size(), static_cast<size_t>(kLastTiledBlock));
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->texture, icons);
        EXPECT_FLOAT_EQ(sprites[i]->uv.z * icons->width, kIconPixels);
        for (size_t k = 0; k < i; ++k) EXPECT_NE(sprites[i]->uv, sprites[k]->uv);
    }
    // Block 1 is the top-left icon: its sprite's lower-left corner is one icon below the top.
    EXPECT_FLOAT_EQ(sprites[0]->uv.x, 0.0f);
    EXPECT_FLOAT_EQ(sprites[0]->uv.y + sprites[0]->uv.w, 1.0f);
}

} // namespace
