#include "engine/render/Material.h"
#include "game/world/FallingBlockLanding.h"
#include "game/world/FallingBlockTemplate.h"
#include "game/world/FallingBlocks.h"
#include "game/world/PhysicsBlock.h"
#include "tests/game/world/EditWorldFixture.h"

using namespace engine;
using falling_blocks::kGravel;
using falling_blocks::kSand;

namespace {

// One chunk of 16 cells: stone up to y = 2, and whatever the test stacks on it at x = z = 5.
class FallingBlocksTest : public EditWorld {
  protected:
    void SetUp() override {
        EditWorld::SetUp();
        MakeWorld(1, 1);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
                for (int y = 0; y <= 2; ++y) Set(x, y, z, 3);
        world->physicsSand = MakeFallingBlockTemplate(kSand, std::make_shared<Material>());
        world->physicsGravel = MakeFallingBlockTemplate(kGravel, std::make_shared<Material>());
    }
    void Column(int from, int to, BlockId b, int x = 5, int z = 5) {
        for (int y = from; y <= to; ++y) Set(x, y, z, b);
    }
    size_t Falling() const {
        size_t n = 0;
        for (auto& o : scene->objects())
            if (!o->destroyed() && o->GetComponent<PhysicsBlock>()) ++n;
        return n;
    }
    int CountOf(BlockId b) const {
        int n = 0;
        for (BlockId c : world->world->cells) n += c == b;
        return n;
    }
};

TEST_F(FallingBlocksTest, SandAndGravelLosingTheirSupportFallAndSettleInTheirColumn) {
    // A pillar with a hole under its top stone, sand and gravel on it, and a ledge beside the
    // hole (on the side whose face the falling objects' rays run along) that they pass on the
    // way down.
    Column(3, 3, 3);
    Column(4, 6, 0);
    Column(7, 7, 3);
    Column(8, 8, kSand);
    Column(9, 9, kGravel);
    Column(3, 5, 3, 5, 6);
    Chunk* chunk = MakeChunk({0, 0, 0});
    const size_t quadsBefore = chunk->renderMesh()->vertexCount();

    world->PlaceBlock(5, 7, 5, 0);
    EXPECT_EQ(Get(5, 8, 5), 0);
    EXPECT_EQ(Get(5, 9, 5), 0);
    EXPECT_EQ(Falling(), 2u);
    EXPECT_NE(chunk->renderMesh()->vertexCount(), quadsBefore) << "the chunk shows them gone";

    RunFor(3.0);
    EXPECT_EQ(Falling(), 0u) << "settled objects go";
    EXPECT_EQ(Get(5, 4, 5), kSand);
    EXPECT_EQ(Get(5, 5, 5), kGravel);
    EXPECT_EQ(CountOf(kSand), 1) << "nothing written on the way down";
    EXPECT_EQ(CountOf(kGravel), 1);
    EXPECT_EQ(Get(5, 6, 5), 0);
}

TEST_F(FallingBlocksTest, OnlySandAndGravelRightAboveTheEditFall) {
    struct Case {
        const char* what;
        glm::ivec3 cell;
        BlockId block;
        bool falls;
    };
    const Case cases[] = {
        {"stone above", {5, 4, 5}, 3, false},
        {"sand beside", {6, 3, 5}, kSand, false},
        {"sand two up, stone between", {5, 5, 5}, kSand, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Column(3, 3, 3);
        Column(4, 4, 3);
        Set(c.cell.x, c.cell.y, c.cell.z, c.block);
        world->PlaceBlock(5, 3, 5, 0);
        EXPECT_EQ(Falling(), 0u);
        EXPECT_EQ(Get(c.cell.x, c.cell.y, c.cell.z), c.block);
    }

    // Placing a block under sand keeps it up; putting a plant there does not.
    Fresh();
    Column(3, 3, 3);
    Column(4, 4, kSand);
    world->PlaceBlock(5, 3, 5, 5);
    EXPECT_EQ(Falling(), 0u);
    world->PlaceBlock(5, 3, 5, 30);
    EXPECT_EQ(Falling(), 1u);
    EXPECT_EQ(Get(5, 4, 5), 0);
}

TEST_F(FallingBlocksTest, WithoutATemplateSandStaysWhereItIs) {
    world->physicsSand = nullptr;
    Column(3, 3, 3);
    Column(4, 4, kSand);
    world->PlaceBlock(5, 3, 5, 0);
    EXPECT_EQ(Falling(), 0u);
    EXPECT_EQ(Get(5, 4, 5), kSand);
}

} // namespace
