// The rebuild takes shortcuts (a bulk cell copy with a rim, a per-column shade table, faces known
// by construction); these tests hold it to the plain definitions it stands for.
#include <cstring>
#include <random>

#include "game/meshing/ColumnShade.h"
#include "game/meshing/WorldCellCopy.h"
#include "tests/game/meshing/ChunkWorldFixture.h"

using namespace engine;

namespace {

class ChunkRebuild : public ChunkWorld {
  protected:
    // Scattered blocks of every kind over a ground whose height varies, so that faces, rims,
    // overhangs and plants of every sort occur, then an all-solid patch to bury cells.
    void Scatter(uint32_t seed) {
        std::mt19937 rng(seed);
        const int W = world->worldBlockWidth(), H = world->worldBlockHeight();
        const BlockId kinds[] = {1, 2, 3, 4, 13, 14, 14, 14, 21, 28, 29, 30, 31, 35, 36, 200, 255};
        for (int x = 0; x < W; ++x)
            for (int z = 0; z < W; ++z) {
                const int ground = static_cast<int>(rng() % static_cast<uint32_t>(H));
                for (int y = 0; y < H; ++y) {
                    const uint32_t r = rng() % 100;
                    BlockId b = 0;
                    if (y < ground)
                        b = r < 80 ? 1 : kinds[rng() % std::size(kinds)];
                    else if (r < 12)
                        b = kinds[rng() % std::size(kinds)];
                    Set(x, y, z, b);
                }
            }
        for (int x = 2; x < 12; ++x)
            for (int y = 2; y < 12; ++y)
                for (int z = 2; z < 12; ++z) Set(x, y, z, 3);
    }

    struct Meshes {
        std::vector<glm::vec3> v, cv;
        std::vector<uint32_t> t, ct;
        std::vector<glm::vec2> uv;
        std::vector<glm::vec4> c;
    };
    static Meshes Take(const Chunk& ch) {
        const Mesh& m = *ch.renderMesh();
        const Mesh& k = *ch.collisionMesh();
        return {m.vertices, k.vertices, m.triangles, k.triangles, m.uv, m.colors};
    }
    // Bit for bit, so that not even the sign of a zero differs.
    template <class T> static bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
    }
    static void ExpectSameBits(const Meshes& a, const Meshes& b) {
        EXPECT_TRUE(SameBits(a.v, b.v));
        EXPECT_TRUE(SameBits(a.t, b.t));
        EXPECT_TRUE(SameBits(a.uv, b.uv));
        EXPECT_TRUE(SameBits(a.c, b.c));
        EXPECT_TRUE(SameBits(a.cv, b.cv));
        EXPECT_TRUE(SameBits(a.ct, b.ct));
    }
    // The rebuild written out as its steps, one DrawBlock per filled cell.
    static void BuildByHand(Chunk& ch) {
        ch.CreateMeshTarget();
        const int n = ch.edge();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                for (int z = 0; z < n; ++z)
                    if (BlockId b = ch.map(x, y, z)) ch.DrawBlock(x, y, z, b);
        ch.CloseMeshTarget();
    }
};

TEST_F(ChunkRebuild, MatchesTheStepByStepBuildInEveryModeAndPlace) {
    // A 48 x 32 x 48 world; the last two chunks reach past its sides, floor and top.
    const glm::vec3 places[] = {{0, 0, 0}, {16, 16, 16}, {32, 16, 32}, {40, 24, -8}, {-8, -8, 40}};
    for (GraphicsMode mode : {GraphicsMode::Fast, GraphicsMode::Fancy, GraphicsMode::Insane}) {
        SCOPED_TRACE(static_cast<int>(mode));
        MakeWorld(3, 2, mode);
        Scatter(7 + static_cast<uint32_t>(mode));
        for (glm::vec3 at : places) {
            SCOPED_TRACE(testing::Message() << at.x << "," << at.y << "," << at.z);
            SceneObject* o = scene->Instantiate(MakeChunkTemplate(), at, glm::quat(1, 0, 0, 0),
                                                &worldObj->transform());
            Step();
            Chunk* ch = o->GetComponent<Chunk>();
            ASSERT_TRUE(ch->initialized);
            for (int x = 0; x < 16; ++x)
                for (int y = 0; y < 16; ++y)
                    for (int z = 0; z < 16; ++z)
                        ASSERT_EQ(ch->map(x, y, z),
                                  world->GetBlock(int(at.x) + x, int(at.y) + y, int(at.z) + z));
            const Meshes fast = Take(*ch);
            EXPECT_GT(fast.v.size(), 0u);
            BuildByHand(*ch);
            const Meshes slow = Take(*ch);
            ExpectSameBits(fast, slow);
        }
        Fresh();
    }
}

TEST_F(ChunkRebuild, CellCopyAnswersAsGetBlockDoesAllAroundTheWorld) {
    MakeWorld(2, 1);
    Scatter(3);
    const int W = world->worldBlockWidth(), H = world->worldBlockHeight();
    // One box over the whole world and a margin on every side, and two small ones on corners.
    struct Box {
        glm::ivec3 min;
        int edge;
    };
    for (Box b : {Box{{-3, -3, -3}, W + 6}, Box{{W - 2, H - 2, -2}, 5}, Box{{-1, -1, W - 3}, 4}}) {
        std::vector<uint8_t> out(static_cast<size_t>(b.edge) * b.edge * b.edge, 77);
        game::CopyWorldCells(world->Cells(), b.min, b.edge, out.data());
        size_t i = 0;
        for (int x = 0; x < b.edge; ++x)
            for (int y = 0; y < b.edge; ++y)
                for (int z = 0; z < b.edge; ++z, ++i)
                    ASSERT_EQ(out[i], world->GetBlock(b.min.x + x, b.min.y + y, b.min.z + z))
                        << b.min.x + x << "," << b.min.y + y << "," << b.min.z + z;
    }
}

TEST_F(ChunkRebuild, ShadeTableAnswersAsTheColumnWalkDoes) {
    MakeWorld(3, 2);
    Scatter(11);
    const int H = world->worldBlockHeight();
    game::ColumnShade shade;
    for (glm::ivec3 min : {glm::ivec3{-1, -1, -1}, glm::ivec3{15, 15, 15}, glm::ivec3{31, 15, 39},
                           glm::ivec3{-9, 23, 20}}) {
        shade.Measure(world->Cells(), min, 18);
        for (int x = min.x; x < min.x + 18; ++x)
            for (int z = min.z; z < min.z + 18; ++z)
                for (int y = min.y; y < H + 2; ++y)
                    ASSERT_EQ(shade.ShadedAt(x, y, z), world->BlockIsShadedAt(x, y, z))
                        << x << "," << y << "," << z;
    }
}

TEST_F(ChunkRebuild, WithoutAGridOrWithAForeignOneTheAnswersStillMatch) {
    MakeWorld(3, 2);
    // No grid: every cell inside reads as air.
    world->AttachGrid(nullptr);
    Chunk* ch = MakeChunk({1, 0, 1});
    EXPECT_TRUE(ch->renderMesh()->vertices.empty());
    // A grid smaller than the world's size (never made by the world itself): the per-cell paths.
    world->AttachGrid(std::make_shared<BlockGrid>(40, 24, 40));
    Scatter(5); // writes only where the grid has cells
    game::ColumnShade shade;
    shade.Measure(world->Cells(), {23, 7, 23}, 18);
    for (int x = 23; x < 41; ++x)
        for (int z = 23; z < 41; ++z)
            for (int y = 7; y < 34; ++y)
                ASSERT_EQ(shade.ShadedAt(x, y, z), world->BlockIsShadedAt(x, y, z));
    ch->Regenerate();
    const Meshes fast = Take(*ch);
    BuildByHand(*ch);
    const Meshes slow = Take(*ch);
    ExpectSameBits(fast, slow);
}

TEST_F(ChunkRebuild, ShadowsFollowEditsAndAReplacedGrid) {
    MakeWorld(2, 2);
    Set(5, 5, 5, 1);
    Chunk* ch = MakeChunk({0, 0, 0});
    auto topColour = [&] { return ch->renderMesh()->colors[4]; }; // quad 1 is the top
    const glm::vec4 lit = Lit(ch->upFaceColor), dark = Shaded(ch->upFaceColor, *ch);
    ASSERT_EQ(topColour(), lit);
    Set(5, 30, 5, 2); // in the chunk above
    ch->Regenerate();
    EXPECT_EQ(topColour(), dark);
    Set(5, 30, 5, 0);
    ch->Regenerate();
    EXPECT_EQ(topColour(), lit);
    // Written straight into the cells, as generation does (and says so), then a whole new grid.
    world->world->cells[world->world->Index(5, 9, 5)] = 7;
    world->GridRewritten();
    ch->Regenerate();
    EXPECT_EQ(topColour(), dark);
    auto grid = std::make_shared<BlockGrid>(32, 32, 32);
    grid->cells[grid->Index(5, 5, 5)] = 1;
    world->AttachGrid(grid);
    ch->Regenerate();
    EXPECT_EQ(topColour(), lit);
}

TEST_F(ChunkRebuild, ShadowTestLooksStrictlyAboveInsideTheWorld) {
    MakeWorld(2, 2); // 32 x 32 x 32
    Set(5, 10, 5, 1);
    Set(7, 20, 7, 30); // plants count
    Set(9, 25, 9, 14); // so do leaves, in any mode
    struct Case {
        glm::ivec3 at;
        bool shaded;
    };
    for (Case c : {Case{{5, 9, 5}, true}, Case{{5, 0, 5}, true}, Case{{5, 10, 5}, false},
                   Case{{5, 11, 5}, false}, Case{{5, -1, 5}, false}, Case{{6, 9, 5}, false},
                   Case{{7, 3, 7}, true}, Case{{9, 24, 9}, true}, Case{{5, 40, 5}, false},
                   Case{{-1, 5, 5}, false}, Case{{32, 5, 5}, false}, Case{{5, 5, -1}, false},
                   Case{{5, 5, 32}, false}})
        EXPECT_EQ(world->BlockIsShadedAt(c.at.x, c.at.y, c.at.z), c.shaded)
            << c.at.x << "," << c.at.y << "," << c.at.z;
}

} // namespace
