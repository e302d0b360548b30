/*
 * Checks which chunks are redrawn after a block edit, first as a pure calculation and then through
 * a real click in a built scene. The calculation takes the edited cell, the origin of the hit
 * chunk and the grid, and returns an ordered list. The scene tests take the mesh pointers before a
 * left click and compare them afterwards, so a changed pointer stands for a rebuild. The blocks
 * and chunks have to be in place before the pointers are taken, or setup work would count as a
 * rebuild.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "game/player/ChunkRefresh.h"
#include "tests/game/player/PlayerHandFixture.h"

namespace {

using V = glm::ivec3;

// Local coordinates are the cell minus the hit chunk's origin. Cell (31, 31, 16) against origin
// (16, 16, 16) gives (15, 15, 0), so the list starts with the chunks at x + 1, y + 1 and z - 1,
// then runs down the column from y = 1 to 0. Cell x = 47 also has local x 15, but its neighbour
// would be chunk 3 of 0 to 2 and is dropped.
TEST(ChunksToRefreshTest, FaceNeighboursInTheGridThenTheColumnTopFirst) {
    // A grid of 3 x 3 x 3 chunks; the hit chunk is the one that holds the cell unless a case
    // says otherwise.
    const ChunkRefreshGrid grid{16, 3, 3};
    const struct {
        const char* what;
        V cell, origin;
        std::vector<V> want;
    } cases[] = {
        {"inside: only the column", {21, 37, 24}, {16, 32, 16}, {{1, 2, 1}, {1, 1, 1}, {1, 0, 1}}},
        {"local x = 15", {31, 20, 21}, {16, 16, 16}, {{2, 1, 1}, {1, 1, 1}, {1, 0, 1}}},
        {"local x = 0", {16, 20, 21}, {16, 16, 16}, {{0, 1, 1}, {1, 1, 1}, {1, 0, 1}}},
        {"local x = 0 at the grid's side", {0, 20, 21}, {0, 16, 16}, {{0, 1, 1}, {0, 0, 1}}},
        {"local x = 15 at the grid's far side", {47, 4, 21}, {32, 0, 16}, {{2, 0, 1}}},
        {"local y = 15", {20, 31, 20}, {16, 16, 16}, {{1, 2, 1}, {1, 1, 1}, {1, 0, 1}}},
        {"local y = 15 in the top layer",
         {20, 47, 20},
         {16, 32, 16},
         {{1, 2, 1}, {1, 1, 1}, {1, 0, 1}}},
        {"local y = 0: no test, the column covers it",
         {20, 16, 20},
         {16, 16, 16},
         {{1, 1, 1}, {1, 0, 1}}},
        {"local z = 0", {20, 20, 16}, {16, 16, 16}, {{1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
        {"local z = 15", {20, 20, 31}, {16, 16, 16}, {{1, 1, 2}, {1, 1, 1}, {1, 0, 1}}},
        {"a corner: x, then y, then z",
         {31, 31, 16},
         {16, 16, 16},
         {{2, 1, 1}, {1, 2, 1}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
        {"the floor chunk", {20, 3, 20}, {16, 0, 16}, {{1, 0, 1}}},
        // A plant standing on the top layer of the hit chunk lies in the chunk above: its local y
        // against the hit chunk is 16, so no neighbour; the column starts at the plant's chunk.
        {"a cell above the hit chunk",
         {20, 32, 20},
         {16, 16, 16},
         {{1, 2, 1}, {1, 1, 1}, {1, 0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The vectors are compared element by element, so a right set in the wrong order fails
        // too.
        EXPECT_EQ(ChunksToRefresh(c.cell, c.origin, grid), c.want);
    }
}

class ChunkRefreshTest : public PlayerHandScene {};

TEST_F(ChunkRefreshTest, ABreakRebuildsTheListedChunksAndCreatesAMissingOne) {
    const struct {
        const char* what;
        V cell;
        bool neighbourMissing;
        std::vector<V> rebuilt;
    } cases[] = {
        {"local x 15", {15, 20, 5}, false, {{1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"inside", {5, 20, 5}, false, {{0, 1, 0}, {0, 0, 0}}},
        {"local x 15, neighbour not made yet", {15, 20, 5}, true, {{0, 1, 0}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Build();
        // Both cells lie in chunk (0, 1, 0), as 20 / 16 is 1; only x = 15 touches the chunk at x =
        // 1.
        Set(c.cell, 3);
        Set({20, 20, 5}, 3); // something to show in chunk (1, 1, 0)
        Set({5, 5, 5}, 3);   // and below
        std::vector<V> all;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                for (int z = 0; z < 2; ++z) all.push_back({x, y, z});
        for (V k : all)
            if (!(c.neighbourMissing && k == V{1, 1, 0})) MakeChunk(k);
        // Keyed by the position in all; a chunk that was not made gets no entry.
        std::map<int, const engine::Mesh*> before;
        for (size_t i = 0; i < all.size(); ++i)
            if (Chunk* ch = ChunkAt(all[i])) before[int(i)] = ch->renderMesh().get();

        LookDownAt(c.cell);
        Click(0);
        // Without a broken block the mesh comparisons below would mean nothing, so the test stops
        // here.
        ASSERT_EQ(Get(c.cell), 0);

        for (size_t i = 0; i < all.size(); ++i) {
            const V k = all[i];
            Chunk* ch = ChunkAt(k);
            const bool listed = std::find(c.rebuilt.begin(), c.rebuilt.end(), k) != c.rebuilt.end();
            // Chunk (1, 1, 0) has no earlier mesh to compare with, so only its creation is
            // checked.
            if (c.neighbourMissing && k == V{1, 1, 0}) {
                EXPECT_NE(ch, nullptr) << "the missing neighbour is made";
                continue;
            }
            ASSERT_NE(ch, nullptr);
            // Works both ways: a listed chunk must have a new mesh, and an unlisted one must keep
            // its old one.
            EXPECT_EQ(ch->renderMesh().get() != before[int(i)], listed)
                << k.x << "," << k.y << "," << k.z;
        }
    }
}

TEST_F(ChunkRefreshTest, AHitOnAChunkTaggedObjectWithoutAChunkEditsButRebuildsNothing) {
    Build();
    Set({5, 10, 5}, 3);
    // Made after the block is set, so its mesh is already up to date before the click.
    Chunk* ch = MakeChunk({0, 0, 0});
    const engine::Mesh* before = ch->renderMesh().get();
    // A chunk-tagged box over the block, standing in for a collision child.
    SceneObject* box = scene->CreateObject("collisions");
    box->tag = "Chunk";
    box->transform().SetPosition(Centre({5, 10, 5}));
    box->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(1.0f));
    LogCapture log;
    LookDownAt({5, 10, 5});
    Click(0);
    EXPECT_EQ(Get({5, 10, 5}), 0);
    EXPECT_EQ(ch->renderMesh().get(), before);
    EXPECT_TRUE(log.Contains("\"collisions\""));
}

} // namespace
