// The block catalogue against the rules the game had scattered over the tree before it had one,
// and the vector compares against the catalogue, for every id.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/blocks/Blocks.h"
#include "game/meshing/BlockShape.h"
#include "game/meshing/BlockTileUvs.h"
#include "game/meshing/ByteRuns.h"
#include "game/player/BlockSoundStems.h"

namespace blocks = game::blocks;

namespace {

// The rules as the game wrote them out by number, one place each.
struct OldRules {
    // Ids 1 to 28 are solid, so 28 is the last one that passes; 0 and everything from 29 up are
    // not.
    static bool Solid(int b) { return b != 0 && b < 29; }    // standing, support, inside-solid
    static bool Plant(int b) { return b >= 29; }             // crossed quads, break target
    // Over the ids 0 to 255 this is the exact opposite of Solid, so in fast mode a block either
    // stops a body and hides faces or does neither.
    static bool SeeFast(int b) { return b == 0 || b >= 29; } // face culling, fast mode
    // Id 14 is the one exception to that pairing: in fancy mode it is see-through and still solid.
    static bool SeeFancy(int b) { return SeeFast(b) || b == 14; }
    static bool Falls(int b) { return b == 6 || b == 7; }
    // The gap from 8 to 12 is inclusive at both ends, so 7 and 13 can be picked while 8 and 12
    // cannot.
    static bool Pickable(int b) { return !(b == 0 || b == 4 || (b >= 8 && b <= 12)); }
    static bool Permanent(int b) { return b == 4; }
    // The upper bound includes 29, the first plant, so 29 bursts and 30 does not. This range
    // therefore doesn't line up with Solid or Plant.
    static bool Bursts(int b) { return b != 0 && b != 4 && b <= 29; }
};

TEST(BlocksTest, EveryIdFollowsTheRulesTheGameHadBefore) {
    // The counter is an int so that it can reach 256 and end the loop; an eight-bit one would wrap
    // from 255 to 0 and run forever.
    for (int id = 0; id < 256; ++id) {
        SCOPED_TRACE(testing::Message() << "block " << id);
        const auto b = static_cast<blocks::Id>(id);
        EXPECT_EQ(blocks::IsSolid(b), OldRules::Solid(id));
        EXPECT_EQ(blocks::IsPlant(b), OldRules::Plant(id));
        EXPECT_EQ(blocks::IsSeeThrough(b, true), OldRules::SeeFast(id));
        EXPECT_EQ(blocks::IsSeeThrough(b, false), OldRules::SeeFancy(id));
        EXPECT_EQ(blocks::Falls(b), OldRules::Falls(id));
        EXPECT_EQ(blocks::IsPickable(b), OldRules::Pickable(id));
        EXPECT_EQ(blocks::IsPermanent(b), OldRules::Permanent(id));
        EXPECT_EQ(blocks::Bursts(b), OldRules::Bursts(id));
        // The shape in the table and the range rules are one fact.
        EXPECT_EQ(blocks::Of(b).shape == blocks::Shape::Cube, blocks::IsSolid(b));
        // Together with the check above, this also pins air: it is neither solid nor a plant, so
        // its shape must be neither of the two.
        EXPECT_EQ(blocks::Of(b).shape == blocks::Shape::CrossedQuads, blocks::IsPlant(b));
    }
}

// The test above goes by number and would not notice a constant bound to the wrong id. These rows
// tie each name to its role: only id 14 is see-through in fancy mode but not in fast mode, so the
// kLeaves row holds for no other id. The bare 28 and 255 are the last solid id and the top of the
// range.
TEST(BlocksTest, NamedBlocksHaveTheirRoles) {
    struct Case {
        blocks::Id id;
        bool solid, seeFast, seeFancy, plant, falls, pickable, permanent, bursts;
    } cases[] = {
        // id                  solid  seeF   seeO   plant  falls  pick   perm   burst
        {blocks::kAir, false, true, true, false, false, false, false, false},
        {blocks::kGround, true, false, false, false, false, true, false, true},
        {blocks::kBedrock, true, false, false, false, false, false, true, false},
        {blocks::kSand, true, false, false, false, true, true, false, true},
        {blocks::kGravel, true, false, false, false, true, true, false, true},
        {blocks::kFirstOre, true, false, false, false, false, false, false, true},
        {blocks::kLastOre, true, false, false, false, false, false, false, true},
        {blocks::kLeaves, true, false, true, false, false, true, false, true},
        {blocks::kGlass, true, false, false, false, false, true, false, true},
        {28, true, false, false, false, false, true, false, true},
        {blocks::kTallGrass, false, true, true, true, false, true, false, true},
        {blocks::kRedFlower, false, true, true, true, false, true, false, false},
        {blocks::kLastTiled, false, true, true, true, false, true, false, false},
        {255, false, true, true, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        // The cast prints the id as a number; an eight-bit value would go to the stream as a
        // character.
        SCOPED_TRACE(testing::Message() << "block " << int(c.id));
        EXPECT_EQ(blocks::IsSolid(c.id), c.solid);
        EXPECT_EQ(blocks::IsSeeThrough(c.id, true), c.seeFast);
        EXPECT_EQ(blocks::IsSeeThrough(c.id, false), c.seeFancy);
        EXPECT_EQ(blocks::IsPlant(c.id), c.plant);
        EXPECT_EQ(blocks::Falls(c.id), c.falls);
        EXPECT_EQ(blocks::IsPickable(c.id), c.pickable);
        EXPECT_EQ(blocks::IsPermanent(c.id), c.permanent);
        EXPECT_EQ(blocks::Bursts(c.id), c.bursts);
    }
    EXPECT_EQ(blocks::kFirstPlant, blocks::kTallGrass);
    // With the kTallGrass row this fixes the boundary from both sides: the first plant is one, the
    // id before it is not.
    EXPECT_FALSE(blocks::IsPlant(blocks::kFirstPlant - 1));
}

TEST(BlocksTest, SoundsAndTilesAreTheOnesTheGameUsedBefore) {
    const std::array<const char*, 35> oldStems = {
        "gravel", "grass", "stone", "stone", "stone", "sand",  "gravel", "stone", "stone",
        "stone",  "stone", "stone", "wood",  "grass", "wood",  "cloth",  "cloth", "cloth",
        "cloth",  "cloth", "wood",  "stone", "glass", "stone", "cloth",  "stone", "grass",
        "stone",  "grass", "grass", "grass", "grass", "grass", "grass",  "grass"};
    const auto stems = BlockSoundStems();
    // This has to stop the test on a mismatch, because the loop below indexes both arrays by the
    // size of stems. Entry i belongs to block i + 1, so the 35 entries cover ids 1 to 35, and air
    // has none.
    ASSERT_EQ(stems.size(), oldStems.size());
    for (size_t i = 0; i < stems.size(); ++i) EXPECT_EQ(stems[i], oldStems[i]) << "block " << i + 1;
    EXPECT_EQ(blocks::Of(blocks::kAir).soundStem, nullptr);

    // Side tiles by column and row in id order; the capped ones list their top (= bottom) too.
    const std::array<std::array<int, 2>, 36> oldSides = {{
        {0, 0}, {0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {0, 1},
        {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {0, 2}, {1, 2}, {2, 2},
        {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3},
        {5, 3}, {7, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {7, 4},
    }};
    // Rows count down from the top of an 8 by 8 atlas while v grows upwards, so this gives the
    // tile's lower left corner. Column 3, row 1 becomes (0.375, 0.75). Multiples of 0.125 are
    // exact in a float, which is why the checks below can compare for equality.
    auto uv = [](int column, int row) {
        return glm::vec2(column * 0.125f, 1.0f - (row + 1) * 0.125f);
    };
    for (int id = 0; id < 256; ++id) {
        SCOPED_TRACE(testing::Message() << "block " << id);
        const auto& t = game::tile_uvs::FaceUvsOf(static_cast<uint8_t>(id));
        // Ids from 36 up have no tile of their own and are expected to show tile (0, 0), the same
        // one that ids 0 and 1 have.
        const auto side = id < 36 ? oldSides[static_cast<size_t>(id)] : std::array<int, 2>{0, 0};
        // Top and bottom start out as the side tile, and only four ids change them. Id 2 alone has
        // three different faces: side (1, 0), top (2, 0), bottom (0, 0).
        glm::vec2 cap = uv(side[0], side[1]), bottom = cap;
        if (id == 2) cap = uv(2, 0), bottom = uv(0, 0);
        if (id == 13) cap = bottom = uv(5, 1);
        if (id == 21) cap = bottom = uv(0, 2);
        if (id == 27) cap = bottom = uv(4, 3);
        EXPECT_EQ(t.side, uv(side[0], side[1]));
        EXPECT_EQ(t.top, cap);
        EXPECT_EQ(t.bottom, bottom);
    }
}

#if defined(__SSE2__)
TEST(BlocksTest, VectorComparesAgreeWithTheCatalogueForEveryId) {
    for (int base = 0; base < 256; base += 16) {
        // _mm_load_si128 needs an address aligned to 16 bytes and may fault on any other.
        alignas(16) uint8_t ids[16];
        for (int i = 0; i < 16; ++i) ids[i] = static_cast<uint8_t>(base + i);
        const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(ids));
        // The movemask packs the top bit of each byte into one bit, so bit i answers for id base +
        // i.
        const auto plants = static_cast<unsigned>(_mm_movemask_epi8(game::byte_runs::Plants16(v)));
        for (bool fast : {true, false}) {
            // The mode reaches the vector compare as a mask: all zeros for fast, all ones for
            // fancy.
            const __m128i leaves =
                fast ? _mm_setzero_si128() : _mm_set1_epi8(static_cast<char>(0xFF));
            const auto see =
                static_cast<unsigned>(_mm_movemask_epi8(game::byte_runs::SeeThrough16(v, leaves)));
            // The lookup table is held to the same catalogue answers as the vector result, so the
            // two also agree with each other.
            const auto& table = game::block_shape::SeeThroughTableFor(fast ? GraphicsMode::Fast
                                                                           : GraphicsMode::Fancy);
            for (int i = 0; i < 16; ++i) {
                SCOPED_TRACE(testing::Message() << "block " << base + i << (fast ? " fast" : ""));
                EXPECT_EQ((see >> i & 1) != 0, blocks::IsSeeThrough(ids[i], fast));
                EXPECT_EQ(table[ids[i]] != 0, blocks::IsSeeThrough(ids[i], fast));
            }
        }
        // Being a plant doesn't depend on the graphics mode, so one check per batch, outside the
        // mode loop, is enough.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ((plants >> i & 1) != 0, blocks::IsPlant(ids[i])) << "block " << base + i;
    }
}
#endif

} // namespace
