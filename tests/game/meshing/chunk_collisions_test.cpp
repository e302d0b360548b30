#include <algorithm>
#include <set>
#include <tuple>

#include "engine/physics/BoxCollider.h"
#include "tests/game/meshing/ChunkWorldFixture.h"

using namespace engine;

namespace {

class ChunkCollisions : public ChunkWorld {
  protected:
    // The live "collisions" children of the chunk (those not on their way out).
    static std::vector<SceneObject*> Holders(Chunk& ch) {
        std::vector<SceneObject*> out;
        for (Transform* t : ch.transform().children())
            if (t->sceneObject().name == "collisions" && !t->sceneObject().destroyed())
                out.push_back(&t->sceneObject());
        return out;
    }
    // The box centres of the chunk's one holder, as sorted triples.
    static std::set<std::tuple<float, float, float>> Boxes(Chunk& ch) {
        std::set<std::tuple<float, float, float>> out;
        std::vector<SceneObject*> h = Holders(ch);
        EXPECT_EQ(h.size(), 1u);
        if (h.empty()) return out;
        for (BoxCollider* b : h[0]->GetComponents<BoxCollider>()) {
            EXPECT_EQ(b->size(), glm::vec3(1.0f));
            out.insert({b->center().x, b->center().y, b->center().z});
        }
        return out;
    }
    static std::tuple<float, float, float> CentreOf(int x, int y, int z) {
        return {x + 0.5f, y + 0.5f, z - 0.5f};
    }
    // The middle chunk of a 3 x 3 x 3 world with every cell solid, so nothing outside it is open.
    Chunk* BuriedChunk(GraphicsMode mode = GraphicsMode::Fast) {
        MakeWorld(3, 3, mode);
        FillWorld(1);
        return MakeChunk({1, 1, 1});
    }
    // World cell of local (x, y, z) in the middle chunk.
    void SetLocal(int x, int y, int z, BlockId b) { Set(16 + x, 16 + y, 16 + z, b); }
};

TEST_F(ChunkCollisions, AnAllAirChunkGetsAnEmptyTaggedChild) {
    MakeWorld(2, 2);
    Chunk* ch = MakeChunk({0, 0, 0});
    ch->UpdateCollisions();
    std::vector<SceneObject*> h = Holders(*ch);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0]->tag, "Chunk");
    EXPECT_EQ(h[0]->transform().localPosition, glm::vec3(0.0f));
    EXPECT_TRUE(h[0]->GetComponents<BoxCollider>().empty());
}

TEST_F(ChunkCollisions, OnlyExposedCubesGetABoxAtTheirCellsCentre) {
    // A solid 3 x 3 x 3 block in open air: its heart is buried.
    MakeWorld(2, 2);
    for (int x = 4; x < 7; ++x)
        for (int y = 4; y < 7; ++y)
            for (int z = 4; z < 7; ++z) Set(x, y, z, 1);
    Chunk* ch = MakeChunk({0, 0, 0});
    ch->UpdateCollisions();
    const auto boxes = Boxes(*ch);
    EXPECT_EQ(boxes.size(), 26u);
    EXPECT_FALSE(boxes.contains(CentreOf(5, 5, 5)));
    EXPECT_TRUE(boxes.contains(CentreOf(4, 4, 4)));
    EXPECT_TRUE(boxes.contains(CentreOf(6, 6, 6)));
}

TEST_F(ChunkCollisions, TheWorldBeyondTheChunkDecidesOnItsBorder) {
    // Chunk (0, 0, 0) full; the chunks beyond its +x, +y and +z faces hold air, the world's side
    // and floor lie beyond the others. Only the three open layers get boxes.
    MakeWorld(2, 2);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z) Set(x, y, z, 4);
    Chunk* ch = MakeChunk({0, 0, 0});
    ch->UpdateCollisions();
    const auto boxes = Boxes(*ch);
    EXPECT_EQ(boxes.size(), 16u * 16 * 16 - 15u * 15 * 15);
    EXPECT_TRUE(boxes.contains(CentreOf(15, 3, 3)));
    EXPECT_TRUE(boxes.contains(CentreOf(3, 15, 3)));
    EXPECT_TRUE(boxes.contains(CentreOf(3, 3, 15)));
    EXPECT_FALSE(boxes.contains(CentreOf(0, 3, 3)));
    EXPECT_FALSE(boxes.contains(CentreOf(3, 0, 3)));
    EXPECT_FALSE(boxes.contains(CentreOf(3, 3, 0)));
    // A cube in the next chunk, which was never created, closes the border cell beside it.
    Set(16, 3, 3, 1);
    ch->Regenerate();
    ch->UpdateCollisions();
    Step();
    EXPECT_FALSE(Boxes(*ch).contains(CentreOf(15, 3, 3)));
}

TEST_F(ChunkCollisions, PlantsNeverGetABoxButOpenTheCubesAroundThem) {
    Chunk* ch = BuriedChunk();
    ch->UpdateCollisions();
    EXPECT_TRUE(Boxes(*ch).empty());
    SetLocal(8, 8, 8, 30);
    ch->Regenerate();
    ch->UpdateCollisions();
    Step();
    const auto boxes = Boxes(*ch);
    const std::set<std::tuple<float, float, float>> expected = {
        CentreOf(9, 8, 8), CentreOf(7, 8, 8), CentreOf(8, 9, 8),
        CentreOf(8, 7, 8), CentreOf(8, 8, 9), CentreOf(8, 8, 7)};
    EXPECT_EQ(boxes, expected);
}

TEST_F(ChunkCollisions, LeavesOpenEachOtherOnlyOutsideFastMode) {
    struct Case {
        GraphicsMode mode;
        size_t boxes;
    };
    // Fancy and Insane: both leaves, and the ten cubes touching the pair.
    for (Case c : {Case{GraphicsMode::Fast, 0}, Case{GraphicsMode::Fancy, 12},
                   Case{GraphicsMode::Insane, 12}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Chunk* ch = BuriedChunk(c.mode);
        SetLocal(8, 8, 8, 14);
        SetLocal(9, 8, 8, 14);
        ch->Regenerate();
        ch->UpdateCollisions();
        const auto boxes = Boxes(*ch);
        EXPECT_EQ(boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_TRUE(boxes.contains(CentreOf(8, 8, 8)));
            EXPECT_TRUE(boxes.contains(CentreOf(9, 8, 8)));
        }
        Fresh();
    }
}

TEST_F(ChunkCollisions, ASecondCallReplacesTheChildAndItsBoxes) {
    MakeWorld(2, 2);
    Set(3, 3, 3, 1);
    Chunk* ch = MakeChunk({0, 0, 0});
    ch->UpdateCollisions();
    Step();
    EXPECT_EQ(Boxes(*ch).size(), 1u);
    Set(3, 3, 3, 0);
    Set(9, 9, 9, 2);
    Set(9, 10, 9, 2);
    ch->Regenerate();
    // Twice in one frame: the earlier children are still there until the frame ends.
    ch->UpdateCollisions();
    ch->UpdateCollisions();
    Step();
    EXPECT_EQ(ch->transform().childCount(), 1u);
    const std::set<std::tuple<float, float, float>> expected = {CentreOf(9, 9, 9),
                                                                CentreOf(9, 10, 9)};
    EXPECT_EQ(Boxes(*ch), expected);
}

TEST_F(ChunkCollisions, BoxesFollowTheCellCopyNotTheLiveGrid) {
    MakeWorld(2, 2);
    Set(3, 3, 3, 1);
    Chunk* ch = MakeChunk({0, 0, 0});
    Set(3, 3, 3, 0); // not yet rebuilt
    ch->UpdateCollisions();
    EXPECT_EQ(Boxes(*ch).size(), 1u);
    EXPECT_FALSE(ch->BlockRequiresCollider(-1, 3, 3));
    EXPECT_FALSE(ch->BlockRequiresCollider(16, 3, 3));
}

TEST_F(ChunkCollisions, BeforeStartTheChildIsEmpty) {
    MakeWorld(2, 2);
    Set(3, 3, 3, 1);
    Chunk* ch = MakeChunk({0, 0, 0}, /*start=*/false);
    ch->UpdateCollisions();
    EXPECT_TRUE(Boxes(*ch).empty());
}

} // namespace
