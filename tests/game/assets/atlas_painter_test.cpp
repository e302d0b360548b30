/*
 * Checks the painted block atlas from several sides: repeated paintings match, tiles sit at fixed
 * grid cells, their pixels suit the kind of block, and the data derived from the atlas agrees with
 * it. FaceTilesOf turns a block id into side, top and bottom tile coordinates, and TilePixels or
 * TileUvOrigin turns a coordinate into pixels or a texture position. Look boils a tile down to a
 * few counts that are then held against thresholds. Tests that need pixels paint their own atlas,
 * so none depends on what an earlier one left behind.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/assets/AtlasGrid.h"
#include "game/assets/AtlasPainter.h"
#include "game/meshing/BlockTileUvs.h"

using namespace game;

namespace {

// Pixels with an alpha between 0 and 255 go into neither count, so opaque plus transparent falls
// short of the tile's area as soon as one pixel is partly clear. The colours are those of opaque
// pixels only.
struct TileLook {
    int opaque = 0, transparent = 0, colours = 0;
    bool bottomRowUsed = false;
};

TileLook Look(const engine::Texture& atlas, TileCoord t) {
    std::vector<uint8_t> px = TilePixels(atlas, t);
    TileLook look;
    std::set<uint32_t> colours;
    for (size_t i = 0; i < px.size(); i += 4) {
        if (px[i + 3] == 255) {
            ++look.opaque;
            // Three colour bytes packed into one integer make a set key; alpha is left out because
            // it is 255 on this branch.
            colours.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16);
            // TilePixels lists rows from the top, so the last row begins at side * (side - 1): for
            // a side of 16, pixel index 240 and up.
            if (i / 4 >= static_cast<size_t>(kTilePixels * (kTilePixels - 1)))
                look.bottomRowUsed = true;
        } else if (px[i + 3] == 0) {
            ++look.transparent;
        }
    }
    look.colours = static_cast<int>(colours.size());
    return look;
}

TEST(AtlasPainterTest, PaintsTheSamePicturesEveryTimeWithoutTouchingTheGameGenerator) {
    // The state is read before and after both paintings, so a draw from the shared game generator
    // that alters x or w shows as a difference. Painting twice in a row also shows that no running
    // state carries over from one atlas to the next.
    engine::Random::Game().InitState(1234);
    auto before = engine::Random::Game().GetState();
    auto a = PaintBlockAtlas();
    auto b = PaintBlockAtlas();
    auto after = engine::Random::Game().GetState();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.w, after.w);
    ASSERT_EQ(a->width, kAtlasPixels);
    ASSERT_EQ(a->height, kAtlasPixels);
    EXPECT_EQ(a->pixels, b->pixels);
    EXPECT_EQ(a->filter, engine::TextureFilter::Nearest);
    // The shared atlas is painted once.
    EXPECT_EQ(BlockAtlasTexture().get(), BlockAtlasTexture().get());
    EXPECT_EQ(BlockAtlasTexture()->pixels, a->pixels);
}

TEST(AtlasPainterTest, TilesSitWhereTheMeshesLookForThem) {
    // Coordinates are column, then row from the top. Ids 36 and 255 are expected to fall back to
    // tile {0, 0}, the one block 1 uses.
    struct Case {
        int block;
        TileCoord side, top, bottom;
    } cases[] = {
        {1, {0, 0}, {0, 0}, {0, 0}},  {2, {1, 0}, {2, 0}, {0, 0}},   {12, {4, 1}, {4, 1}, {4, 1}},
        {13, {6, 1}, {5, 1}, {5, 1}}, {21, {6, 2}, {0, 2}, {0, 2}},  {27, {5, 3}, {4, 3}, {4, 3}},
        {28, {7, 3}, {7, 3}, {7, 3}}, {34, {5, 4}, {5, 4}, {5, 4}},  {35, {7, 4}, {7, 4}, {7, 4}},
        {36, {0, 0}, {0, 0}, {0, 0}}, {255, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        FaceTiles t = FaceTilesOf(static_cast<uint8_t>(c.block));
        EXPECT_EQ(t.side, c.side) << "block " << c.block;
        EXPECT_EQ(t.top, c.top) << "block " << c.block;
        EXPECT_EQ(t.bottom, c.bottom) << "block " << c.block;
    }
    // Tile rows count downwards while v runs upwards, so the origin is the tile's lower-left
    // corner. With eight tiles to a side, {7, 4} gives u = 7/8 = 0.875 and v = 1 - 5/8 = 0.375.
    // Eighths are exact in floating point, so plain equality works.
    EXPECT_EQ(TileUvOrigin({0, 0}), glm::vec2(0.0f, 0.875f));
    EXPECT_EQ(TileUvOrigin({7, 4}), glm::vec2(0.875f, 0.375f));
}

TEST(AtlasPainterTest, EveryBlockHasATileThatReadsAsItsKind) {
    auto atlas = PaintBlockAtlas();
    // Only side pictures must be unique. Tops and bottoms may be shared: block 2 has block 1's
    // tile underneath.
    std::set<std::vector<uint8_t>> sides;
    for (int block = 1; block <= kLastTiledBlock; ++block) {
        SCOPED_TRACE(testing::Message() << "block " << block);
        FaceTiles t = FaceTilesOf(static_cast<uint8_t>(block));
        for (TileCoord tile : {t.side, t.top, t.bottom}) {
            TileLook look = Look(*atlas, tile);
            // A texture, not a flat fill and not empty.
            EXPECT_GE(look.opaque, 20);
            EXPECT_GE(look.colours, 3);
            // Ids up to 28 are cubes, the rest plants. Leaves and glass are cubes with holes: they
            // take the cut-out checks but not the bottom-row check.
            const bool cube = block <= 28;
            const bool seeThrough = block == 14 || block == 23; // leaves, glass
            if (cube && !seeThrough) {
                // A hole in a solid block would let the sky through the ground.
                EXPECT_EQ(look.opaque, kTilePixels * kTilePixels);
            } else {
                EXPECT_GT(look.transparent, 16) << "cut-out tiles need holes";
                EXPECT_EQ(look.opaque + look.transparent, kTilePixels * kTilePixels)
                    << "alpha is all or nothing for the cut-out test";
            }
            // Plants stand on the tile's bottom edge, so they meet the ground.
            if (!cube) {
                EXPECT_TRUE(look.bottomRowUsed);
            }
        }
        // No two blocks share a side picture.
        EXPECT_TRUE(sides.insert(TilePixels(*atlas, t.side)).second);
    }
}

TEST(AtlasPainterTest, ParticleTexturesCopyEachBlocksSideTile) {
    auto atlas = PaintBlockAtlas();
    auto particles = BuildParticleTextures(*atlas);
    ASSERT_EQ(particles.size(), static_cast<size_t>(kLastTiledBlock));
    for (int block = 1; block <= kLastTiledBlock; ++block) {
        // The list has no entry for id 0, so block n sits at n - 1. The size assertion above keeps
        // this index in range.
        const engine::Texture& p = *particles[static_cast<size_t>(block - 1)];
        ASSERT_EQ(p.width, kTilePixels);
        ASSERT_EQ(p.height, kTilePixels);
        // With 16-pixel tiles, row 0 here is compared with particle row 15. The inner loop counts
        // bytes, not pixels, so alpha is compared too.
        std::vector<uint8_t> tile = TilePixels(*atlas, FaceTilesOf(block).side);
        // The tile's top row is the particle texture's last row (rows run bottom up).
        for (int y = 0; y < kTilePixels; ++y)
            for (int x = 0; x < kTilePixels * 4; ++x)
                ASSERT_EQ(
                    p.pixels[static_cast<size_t>((kTilePixels - 1 - y) * kTilePixels * 4 + x)],
                    tile[static_cast<size_t>(y * kTilePixels * 4 + x)])
                    << "block " << block;
    }
}

} // namespace

namespace {

// The chunk meshes take their texture coordinates from their own table; every face must land on
// the tile painted for it.
TEST(AtlasPainterTest, PaintedTilesAgreeWithTheChunkMeshCoordinates) {
    // Runs over every value a block byte can hold, so both tables must also agree on the fallback
    // for ids without a tile. The counter is an int because a uint8_t would wrap from 255 to 0 and
    // never end the loop.
    for (int id = 0; id < 256; ++id) {
        auto block = static_cast<uint8_t>(id);
        const game::tile_uvs::FaceUvs& mesh = game::tile_uvs::FaceUvsOf(block);
        FaceTiles painted = FaceTilesOf(block);
        EXPECT_EQ(mesh.side, TileUvOrigin(painted.side)) << "side of block " << id;
        EXPECT_EQ(mesh.top, TileUvOrigin(painted.top)) << "top of block " << id;
        EXPECT_EQ(mesh.bottom, TileUvOrigin(painted.bottom)) << "bottom of block " << id;
    }
}

} // namespace
