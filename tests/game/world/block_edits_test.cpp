/*
 * Checks what editing a block does to the grid, to chunk meshes and to the particle bursts in the
 * scene. The tests write cells straight into the grid with Set, run an edit through the world, a
 * chunk or a falling block, then read the result back with Get, Bursts or the chunk's own map. The
 * world has to be made before any cell is set. Tables whose rows need a clean scene call Fresh and
 * then MakeWorld for each row.
 */
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/world/PhysicsBlock.h"
#include "tests/game/world/EditWorldFixture.h"

using namespace engine;

namespace {

using Cells = std::vector<std::pair<glm::ivec3, BlockId>>;

class BlockEditsTest : public EditWorld {};

TEST_F(BlockEditsTest, PlaceBlockCases) {
    struct Case {
        const char* what;
        Cells before;
        glm::ivec3 at;
        BlockId block;
        // Only the cells listed here are compared, so a row names a neighbour when the edit must
        // clear it or leave it alone.
        Cells after;
        BlockId burstOf; // 0: no burst
    };
    const glm::ivec3 c{5, 5, 5}, above{5, 6, 5};
    const Case cases[] = {
        {"breaking block 4", {{c, 4}}, c, 0, {{c, 4}}, 0},
        {"placing into block 4", {{c, 4}}, c, 7, {{c, 4}}, 0},
        {"replacing a block", {{c, 3}}, c, 5, {{c, 5}}, 0},
        {"breaking block 30", {{c, 30}}, c, 0, {{c, 0}}, 0},
        {"breaking block 29", {{c, 29}}, c, 0, {{c, 0}}, 29},
        {"breaking 2 under 31", {{c, 2}, {above, 31}}, c, 0, {{c, 0}, {above, 0}}, 2},
        {"breaking air under 30", {{above, 30}}, c, 0, {{c, 0}, {above, 0}}, 0},
        {"placing under 30", {{above, 30}}, c, 3, {{c, 3}, {above, 30}}, 0},
        {"breaking under stone", {{c, 3}, {above, 3}}, c, 0, {{c, 0}, {above, 3}}, 3},
        {"breaking the top layer", {{{5, 31, 5}, 3}}, {5, 31, 5}, 0, {{{5, 31, 5}, 0}}, 3},
        {"y = H", {{{5, 31, 5}, 3}}, {5, 32, 5}, 0, {{{5, 31, 5}, 3}}, 0},
        {"x = -1", {{{0, 5, 5}, 3}}, {-1, 5, 5}, 0, {{{0, 5, 5}, 3}}, 0},
        {"z = W", {{{5, 5, 31}, 3}}, {5, 5, 32}, 0, {{{5, 5, 31}, 3}}, 0},
        {"y = -1", {{{5, 0, 5}, 3}}, {5, -1, 5}, 0, {{{5, 0, 5}, 3}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Bursts left by the previous row would otherwise still be in the scene and be counted
        // again.
        Fresh();
        MakeWorld();
        // The edge rows hard-code 31 as the last cell and 32 as the first one outside, which holds
        // only for two chunks of 16 cells.
        ASSERT_EQ(world->worldBlockWidth(), 32);
        ASSERT_EQ(world->worldBlockHeight(), 32);
        for (auto& [cell, b] : k.before) Set(cell.x, cell.y, cell.z, b);
        world->PlaceBlock(k.at.x, k.at.y, k.at.z, k.block);
        for (auto& [cell, b] : k.after)
            EXPECT_EQ(Get(cell.x, cell.y, cell.z), b) << cell.x << " " << cell.y << " " << cell.z;
        const auto bursts = Bursts();
        ASSERT_EQ(bursts.size(), k.burstOf ? 1u : 0u);
        if (!k.burstOf) continue;
        EXPECT_EQ(bursts[0].texture, TextureOf(k.burstOf));
        // The middle of the cell's volume in x and z (it reaches from z - 1 to z), 0.3 up.
        const glm::vec3 expected{k.at.x + 0.5f, k.at.y + 0.3f, k.at.z - 0.5f};
        // Breaking {5, 5, 5} gives (5.5, 5.3, 4.5), compared exactly.
        EXPECT_EQ(bursts[0].position, expected);
    }
}

TEST_F(BlockEditsTest, BurstsKeepTheirOwnTexturesAndGoAway) {
    MakeWorld();
    Set(1, 1, 1, 3);
    Set(2, 1, 1, 13);
    world->PlaceBlock(1, 1, 1, 0);
    world->PlaceBlock(2, 1, 1, 0);
    auto bursts = Bursts();
    // Both bursts are alive at once and come in scene order. If they shared one material, the
    // second break would turn the first burst's texture into that of block 13.
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0].texture, TextureOf(3));
    EXPECT_EQ(bursts[1].texture, TextureOf(13));
    Step();
    for (auto& o : scene->objects())
        if (auto* b = o->GetComponent<ParticleBurst>()) {
            EXPECT_GT(b->liveCount(), 0u);
            EXPECT_GT(b->mesh()->triangles.size(), 0u);
        }
    RunFor(1.4);
    EXPECT_TRUE(Bursts().empty()) << "a burst lasts about a second";
}

TEST_F(BlockEditsTest, MissingParticleTextureStillBreaksAndSaysSo) {
    MakeWorld();
    // Textures are looked up at id - 1, so ten entries serve blocks 1 to 10, and block 20 would
    // need index 19.
    world->particleTextures.resize(10);
    Set(3, 3, 3, 20);
    LogCapture log;
    world->PlaceBlock(3, 3, 3, 0);
    EXPECT_EQ(Get(3, 3, 3), 0);
    EXPECT_TRUE(log.Contains("no particle texture for block 20"));
}

TEST_F(BlockEditsTest, ChunkSetBlockCases) {
    MakeWorld();
    Chunk* floorChunk = MakeChunk({0, 0, 0});
    Chunk* upper = MakeChunk({0, 1, 0});
    struct Case {
        const char* what;
        Chunk* chunk;
        glm::ivec3 cell; // world
        BlockId grid, block;
        bool rebuilt;
        BlockId shown;
    };
    // The rows share two chunks and run in order: "already shown" relies on the row before it
    // having left 5 in the chunk's copy.
    const Case cases[] = {
        {"world y = 0", floorChunk, {3, 0, 3}, 5, 5, false, 0},
        {"outside the chunk", upper, {3, 5, 3}, 5, 5, false, 0},
        {"a stale copy", upper, {3, 20, 3}, 5, 5, true, 5},
        {"already shown", upper, {3, 20, 3}, 5, 5, false, 5},
        // The rebuild recopies the grid, so the chunk shows the grid, not the argument.
        {"differs from the grid", upper, {4, 20, 4}, 0, 7, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.cell.x, c.cell.y, c.cell.z, c.grid);
        const auto meshBefore = c.chunk->renderMesh();
        c.chunk->SetBlock(c.cell.x, c.cell.y, c.cell.z, c.block);
        EXPECT_EQ(c.chunk->renderMesh() != meshBefore, c.rebuilt);
        // World cell {3, 20, 3} is {3, 4, 3} in the upper chunk. {3, 5, 3} gives y = -11, which
        // the map does not contain, so that row checks only the mesh.
        const glm::ivec3 local = c.cell - c.chunk->CellOrigin();
        if (c.chunk->map.Contains(local.x, local.y, local.z)) {
            EXPECT_EQ(c.chunk->map(local.x, local.y, local.z), c.shown);
        }
    }
}

TEST_F(BlockEditsTest, LandParticlesComeFromTheBlockTwoBelowThePlayersCell) {
    MakeWorld();
    SceneObject* player = scene->CreateObject("Player");
    player->transform().SetPosition({10.3f, 12.2f, 10.6f});
    world->player = player->ref();
    // Set by hand because the world component is switched off; z 10.6 rounds to 11. Two below y 12
    // is the cell {10, 10, 11} filled further down.
    world->playerPos = {10, 12, 11};
    world->SpawnLandParticles();
    EXPECT_TRUE(Bursts().empty()) << "air two cells below";

    Set(10, 10, 11, 3);
    world->SpawnLandParticles();
    auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].texture, TextureOf(3));
    // The burst keeps the player's unrounded x and z and sits one unit lower, 12.2 to 11.2.
    EXPECT_EQ(bursts[0].position, glm::vec3(10.3f, 11.2f, 10.6f));

    world->player = nullptr;
    world->SpawnLandParticles();
    EXPECT_EQ(Bursts().size(), 1u) << "no player, no burst";
}

TEST_F(BlockEditsTest, PhysicsBlockWritesTheFlooredCellWhileSomethingIsUnderIt) {
    struct Case {
        glm::vec3 position;
        float groundGap; // from the block's position down to the ground's top
        glm::ivec3 cell;
        bool writes;
    };
    // 3.7 and 5.6 would round to 4 and 6, so the expected cell {3, 10, 5} tells flooring from
    // rounding. In the last row z floors to -1, outside the grid, and nothing is written despite
    // the close ground.
    const Case cases[] = {
        {{3.7f, 10.2f, 5.6f}, 0.4f, {3, 10, 5}, true},
        {{3.7f, 10.2f, 5.6f}, 0.6f, {3, 10, 5}, false},
        {{3.7f, 10.2f, -0.4f}, 0.4f, {3, 10, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groundGap);
        SCOPED_TRACE(c.position.z);
        Fresh();
        MakeWorld();
        SceneObject* ground = scene->CreateObject("ground");
        // The box is 1 high, so its centre lies half a unit under its top: a gap of 0.4 puts the
        // top at 9.8 and the centre at 9.3.
        ground->transform().SetPosition({c.position.x, c.position.y - c.groundGap - 0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({4, 1, 40});
        SceneObject* o = scene->CreateObject("falling");
        o->transform().SetPosition(c.position);
        o->AddComponent<PhysicsBlock>()->blockID = 7;
        Step();
        int written = 0;
        // Counting the whole grid also catches a write that lands in the wrong cell.
        for (BlockId b : world->world->cells) written += b != 0;
        EXPECT_EQ(written, c.writes ? 1 : 0);
        if (!c.writes) continue;
        EXPECT_EQ(Get(c.cell.x, c.cell.y, c.cell.z), 7);
        // Resting, it writes again every frame.
        Set(c.cell.x, c.cell.y, c.cell.z, 0);
        Step();
        EXPECT_EQ(Get(c.cell.x, c.cell.y, c.cell.z), 7);
    }
}

} // namespace
