/*
 * Checks the render and collision meshes a chunk builds from the world's cells, down to single
 * corners, tile coordinates and colours. The usual path is MakeWorld, then Set for the filled
 * cells, then MakeChunk, after which QuadsOf cuts the render mesh into quads to compare. Cells
 * have to be set before MakeChunk, because the chunk builds from its own copy of them and a later
 * Set shows only after Regenerate. Table-driven tests repeat this path per case and call Fresh
 * before the next world. Expected colours are derived from the chunk's own face colours through
 * Lit and Shaded, so the tests pin no colour values.
 */
#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/meshing/ChunkWorldFixture.h"

using namespace engine;

namespace {

// Listed in the order in which a cube's faces are built: bottom, top, -x, +x, -z, +z. The face
// tables below follow the same order.
constexpr glm::vec3 kDown{0, -1, 0}, kUp{0, 1, 0}, kMinusX{-1, 0, 0}, kPlusX{1, 0, 0},
    kMinusZ{0, 0, -1}, kPlusZ{0, 0, 1};

// A tile's corners, as the atlas names them.
glm::vec2 LL(glm::vec2 t) {
    // A tile is named by its lower left corner, so this one needs no offset.
    return t;
}
glm::vec2 LR(glm::vec2 t) {
    // A tile spans 0.125, an eighth of the atlas, in each direction. For the tile at (0.875,
    // 0.375) the right edge lands on 1.0. These fractions are exact in binary, which is why the
    // tests can compare coordinates with EXPECT_EQ.
    return t + glm::vec2(0.125f, 0);
}
glm::vec2 UL(glm::vec2 t) {
    return t + glm::vec2(0, 0.125f);
}
glm::vec2 UR(glm::vec2 t) {
    return t + glm::vec2(0.125f, 0.125f);
}

// Returns the first quad facing along n, or null when there is none. The pointer refers into the
// vector passed in, so that vector must be a named one that outlives the result and is not changed
// meanwhile.
const Quad* FaceWithNormal(const std::vector<Quad>& quads, glm::vec3 n) {
    for (const Quad& q : quads)
        if (glm::length(q.Normal() - n) < 1e-5f) return &q;
    return nullptr;
}

class ChunkMesh : public ChunkWorld {};

TEST_F(ChunkMesh, SingleCubeIsSixOutwardQuadsBottomFirst) {
    // The same cube seen from the chunk at the origin and from one further along every axis but z.
    struct Case {
        glm::ivec3 chunk, cell;
    };
    // The second case has an offset on two axes: cell (20, 18, 3) in chunk (1, 1, 0) is (20 - 16,
    // 18 - 16, 3 - 0) = (4, 2, 3) in the chunk's space. Vertices left in world space would pass
    // the first case and fail here.
    for (Case c : {Case{{0, 0, 0}, {3, 4, 5}}, Case{{1, 1, 0}, {20, 18, 3}}}) {
        MakeWorld(2, 2);
        Set(c.cell.x, c.cell.y, c.cell.z, 1);
        Chunk* ch = MakeChunk(c.chunk);
        const glm::vec3 x(c.cell - c.chunk * 16); // the cell in the chunk's space
        SCOPED_TRACE(testing::Message()
                     << "cell " << c.cell.x << "," << c.cell.y << "," << c.cell.z);

        const Mesh& m = *ch->renderMesh();
        const Mesh& coll = *ch->collisionMesh();
        // Six faces of four corners give 24 vertices, and two triangles per face give 36 indices.
        // Corners are not shared between faces, since each face needs its own tile coordinates,
        // colour and normal. The count is asserted because the code below indexes six quads.
        ASSERT_EQ(m.vertices.size(), 24u);
        EXPECT_EQ(m.triangles.size(), 36u);
        EXPECT_EQ(coll.vertices, m.vertices);
        EXPECT_EQ(coll.triangles, m.triangles);
        // Physics needs only the shape, so the collision mesh repeats the positions and indices
        // but carries no tile coordinates.
        EXPECT_TRUE(coll.uv.empty());

        const std::vector<Quad> q = QuadsOf(m);
        // The bottom's second corner, p[1], is the cell's own position with no offset. The build
        // order test relies on this to tell which cube a group of quads belongs to.
        EXPECT_EQ(q[0].p[0], x + glm::vec3(1, 0, 0));
        EXPECT_EQ(q[0].p[1], x + glm::vec3(0, 0, 0));
        EXPECT_EQ(q[0].p[2], x + glm::vec3(1, 0, -1));
        EXPECT_EQ(q[0].p[3], x + glm::vec3(0, 0, -1));
        // The block fills one unit up in x and y from its corner but one unit down in z.
        EXPECT_EQ(m.bounds().min, x + glm::vec3(0, 0, -1));
        EXPECT_EQ(m.bounds().max, x + glm::vec3(1, 1, 0));

        // Lower left corner of block 1's tile, in the top row of the atlas since 0.875 + 0.125 =
        // 1. This block uses the one tile on all six faces, so only the order of its corners
        // differs below.
        const glm::vec2 t{0, 0.875f};
        struct Face {
            glm::vec3 normal;
            std::array<glm::vec2, 4> uv;
            glm::vec4 colour;
        };
        // The index in this table is also the expected position of the quad in the mesh. The uv
        // entries follow the quad's corners p[0] to p[3].
        const Face faces[6] = {
            {kDown, {UL(t), UR(t), LL(t), LR(t)}, ch->downFaceColor},
            {kUp, {UL(t), UR(t), LL(t), LR(t)}, ch->upFaceColor},
            {kMinusX, {LL(t), UL(t), LR(t), UR(t)}, ch->leftFaceColor},
            {kPlusX, {UR(t), LR(t), UL(t), LL(t)}, ch->rightFaceColor},
            {kMinusZ, {LR(t), LL(t), UR(t), UL(t)}, ch->backFaceColor},
            {kPlusZ, {LR(t), LL(t), UR(t), UL(t)}, ch->frontFaceColor},
        };
        // Half a unit up in x and y but down in z: the cell (3, 4, 5) has its centre at (3.5, 4.5,
        // 4.5).
        const glm::vec3 centre = x + glm::vec3(0.5f, 0.5f, -0.5f);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "face " << i);
            EXPECT_LT(glm::length(q[i].Normal() - faces[i].normal), 1e-6f);
            // Both triangles face the same way as the quad, away from the block.
            const glm::vec3 second = glm::cross(q[i].p[2] - q[i].p[3], q[i].p[1] - q[i].p[3]);
            // The second triangle is measured from corner 3. For the bottom its edges are (1, 0,
            // 0) and (0, 0, 1), whose cross product is (0, -1, 0), so it faces down too. A wrong
            // index order would turn one half of the face inward.
            EXPECT_GT(glm::dot(glm::normalize(second), faces[i].normal), 0.999f);
            // The signed distance proves that the face lies on the side it points to. A face with
            // the right normal on the opposite side would give -0.5.
            EXPECT_NEAR(glm::dot(q[i].Centre() - centre, faces[i].normal), 0.5f, 1e-6f);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(q[i].t[k], faces[i].uv[k]) << "corner " << k;
            EXPECT_EQ(q[i].colour, Lit(faces[i].colour));
        }
        // Side tiles stand upright: the higher corners carry the tile's upper edge.
        for (int i = 2; i < 6; ++i)
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b)
                    if (q[i].p[a].y > q[i].p[b].y) {
                        // Only pairs at different heights are compared, so this holds whichever
                        // way round the tile lies horizontally.
                        EXPECT_GT(q[i].t[a].y, q[i].t[b].y);
                    }
        // The render mesh gets its surface data recomputed, flat per quad.
        ASSERT_EQ(m.normals().size(), 24u);
        // Four vertices in a row belong to one face: vertices 0 to 3 to the bottom, 20 to 23 to
        // the +z face.
        for (int v = 0; v < 24; ++v)
            EXPECT_LT(glm::length(m.normals()[v] - faces[v / 4].normal), 1e-5f);
        EXPECT_EQ(m.tangents().size(), 24u);
        EXPECT_EQ(coll.normals().size(), 24u);
        Fresh();
    }
}

TEST_F(ChunkMesh, QuadsComeLayerByLayerThenByXThenByZ) {
    MakeWorld(2, 2);
    // No two of these touch; build order is C, D, B, A although A has the smallest x.
    const glm::ivec3 a{2, 3, 2}, b{5, 2, 9}, c{3, 2, 2}, d{3, 2, 7};
    // Cells are visited by y, then x, then z. C and D share y = 2 and x = 3, so z = 2 comes before
    // z = 7; B follows with x = 5, and A is last because its y is 3.
    for (glm::ivec3 p : {a, b, c, d}) Set(p.x, p.y, p.z, 1);
    const std::vector<Quad> q = QuadsOf(*MakeChunk({0, 0, 0})->renderMesh());
    ASSERT_EQ(q.size(), 24u);
    const glm::ivec3 order[4] = {c, d, b, a};
    for (int i = 0; i < 4; ++i) // each cube's bottom opens its six quads
        EXPECT_EQ(q[i * 6].p[1], glm::vec3(order[i])) << "cube " << i;
}

TEST_F(ChunkMesh, NeighboursDecideWhichFacesExist) {
    struct Cell {
        glm::ivec3 at;
        BlockId block;
    };
    struct Case {
        std::string name;
        std::vector<Cell> cells;
        GraphicsMode mode;
        // Vertices, four to a quad. The collision count leaves out plants, so the two differ only
        // where a plant stands inside this chunk.
        size_t renderVerts, collisionVerts;
    };
    const GraphicsMode F = GraphicsMode::Fast, Y = GraphicsMode::Fancy, I = GraphicsMode::Insane;
    // Two separate cubes have 12 quads, or 48 vertices. Touching cubes each lose one, leaving 10
    // quads or 40. A cube beside fancy leaves loses only the leaves' face: 11 quads or 44. A plant
    // adds 4 quads or 16 vertices to the render mesh alone, hence 24 + 16 = 40 against 24. In the
    // edge cases the neighbour belongs to another chunk and adds nothing here, so a hidden face
    // leaves 20.
    const std::vector<Case> cases = {
        {"two cubes side by side", {{{4, 4, 4}, 1}, {{5, 4, 4}, 5}}, F, 40, 40},
        {"cube on cube", {{{4, 4, 4}, 1}, {{4, 5, 4}, 3}}, F, 40, 40},
        {"cube behind cube in z", {{{4, 4, 4}, 1}, {{4, 4, 5}, 28}}, F, 40, 40},
        {"cube beside a plant keeps its face", {{{4, 4, 4}, 1}, {{5, 4, 4}, 30}}, F, 40, 24},
        {"two plants", {{{4, 4, 4}, 30}, {{5, 4, 4}, 35}}, F, 32, 0},
        {"two leaves, fast", {{{4, 4, 4}, 14}, {{5, 4, 4}, 14}}, F, 40, 40},
        {"two leaves, fancy", {{{4, 4, 4}, 14}, {{5, 4, 4}, 14}}, Y, 48, 48},
        {"two leaves, insane", {{{4, 4, 4}, 14}, {{5, 4, 4}, 14}}, I, 48, 48},
        // The cube shows its face toward the leaves; the leaves hide theirs behind the cube.
        {"cube beside leaves, fancy", {{{4, 4, 4}, 1}, {{5, 4, 4}, 14}}, Y, 44, 44},
        {"cube beside leaves, fast", {{{4, 4, 4}, 1}, {{5, 4, 4}, 14}}, F, 40, 40},
        // A neighbour in a chunk that was never created still hides the face.
        {"cube at the chunk's edge, cube beyond", {{{15, 4, 4}, 1}, {{16, 4, 4}, 1}}, F, 20, 20},
        {"cube at the chunk's edge, air beyond", {{{15, 4, 4}, 1}}, F, 24, 24},
        {"cube at the chunk's top, plant above", {{{4, 15, 4}, 1}, {{4, 16, 4}, 31}}, F, 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWorld(2, 2, c.mode);
        for (const Cell& cell : c.cells) Set(cell.at.x, cell.at.y, cell.at.z, cell.block);
        Chunk* ch = MakeChunk({0, 0, 0});
        EXPECT_EQ(ch->renderMesh()->vertices.size(), c.renderVerts);
        EXPECT_EQ(ch->collisionMesh()->vertices.size(), c.collisionVerts);
        EXPECT_EQ(ch->collisionMesh()->triangles.size(), c.collisionVerts / 4 * 6);
        QuadsOf(*ch->renderMesh());
        Fresh();
    }
}

TEST_F(ChunkMesh, NoFacesTowardTheWorldsSidesAndFloorButTopFacesOnTheTopLayer) {
    // A 32 x 32 x 32 world.
    struct Case {
        glm::ivec3 cell;
        // The one face that must be absent; empty for the cube on the top layer, which keeps all
        // six.
        std::optional<glm::vec3> missing;
    };
    for (Case c : {Case{{5, 0, 5}, kDown}, Case{{0, 5, 5}, kMinusX}, Case{{31, 5, 5}, kPlusX},
                   Case{{5, 5, 0}, kMinusZ}, Case{{5, 5, 31}, kPlusZ}, Case{{5, 31, 5}, {}}}) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y << "," << c.cell.z);
        MakeWorld(2, 2);
        Set(c.cell.x, c.cell.y, c.cell.z, 2);
        // Integer division finds the chunk that holds the cell: (31, 5, 5) / 16 gives (1, 0, 0).
        Chunk* ch = MakeChunk(c.cell / 16);
        const std::vector<Quad> q = QuadsOf(*ch->renderMesh());
        EXPECT_EQ(q.size(), c.missing ? 5u : 6u);
        for (glm::vec3 n : {kDown, kUp, kMinusX, kPlusX, kMinusZ, kPlusZ})
            EXPECT_EQ(FaceWithNormal(q, n) == nullptr, c.missing && *c.missing == n)
                << n.x << "," << n.y << "," << n.z;
        // The top must be lit even on the highest layer, where the cell above it is outside the
        // world.
        if (const Quad* top = FaceWithNormal(q, kUp)) {
            EXPECT_EQ(top->colour, Lit(ch->upFaceColor));
        }
        Fresh();
    }
}

TEST_F(ChunkMesh, AtlasTilesPerFace) {
    struct Case {
        BlockId block;
        glm::vec2 top, bottom, side;
    };
    // Corners are multiples of 0.125. Block 2 has three different tiles, and its bottom is the
    // tile block 1 uses; block 28 has the same tile all round; the others share one tile between
    // top and bottom.
    for (Case c : {Case{2, {0.25f, 0.875f}, {0, 0.875f}, {0.125f, 0.875f}},
                   Case{13, {0.625f, 0.75f}, {0.625f, 0.75f}, {0.75f, 0.75f}},
                   Case{21, {0, 0.625f}, {0, 0.625f}, {0.75f, 0.625f}},
                   Case{27, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.625f, 0.5f}},
                   Case{28, {0.875f, 0.5f}, {0.875f, 0.5f}, {0.875f, 0.5f}}}) {
        SCOPED_TRACE(static_cast<int>(c.block));
        MakeWorld(2, 2);
        Set(6, 6, 6, c.block);
        const std::vector<Quad> q = QuadsOf(*MakeChunk({0, 0, 0})->renderMesh());
        // A lone cube's six quads are needed here, since the lookups below are dereferenced
        // without a null check.
        ASSERT_EQ(q.size(), 6u);
        EXPECT_EQ(FaceWithNormal(q, kUp)->TileCorner(), c.top);
        EXPECT_EQ(FaceWithNormal(q, kDown)->TileCorner(), c.bottom);
        for (glm::vec3 n : {kMinusX, kPlusX, kMinusZ, kPlusZ})
            EXPECT_EQ(FaceWithNormal(q, n)->TileCorner(), c.side);
        Fresh();
    }
}

TEST_F(ChunkMesh, PlantsAreFourUprightQuadsOnTheDiagonals) {
    // 35 sits in column 7 of its row; 200 has no picture of its own and takes the first tile.
    struct Case {
        BlockId block;
        glm::vec2 tile;
    };
    for (Case c :
         {Case{30, {0.125f, 0.375f}}, Case{35, {0.875f, 0.375f}}, Case{200, {0, 0.875f}}}) {
        SCOPED_TRACE(static_cast<int>(c.block));
        MakeWorld(2, 2);
        Set(5, 5, 5, c.block);
        Chunk* ch = MakeChunk({0, 0, 0});
        // Plants add nothing to the collision mesh, so bodies are not stopped by them there.
        EXPECT_TRUE(ch->collisionMesh()->vertices.empty());
        const std::vector<Quad> q = QuadsOf(*ch->renderMesh());
        ASSERT_EQ(q.size(), 4u);
        const glm::vec2 t = c.tile;
        struct Expect {
            glm::vec3 p[4];
            glm::vec2 uv[4];
        };
        // Within each pair the second quad swaps corners 1 and 2 of the first, which reverses its
        // normal: quad 0 faces along (-1, 0, -1), quad 1 along (1, 0, 1). Left and right of the
        // tile are exchanged as well, so the picture is not mirrored when seen from the other
        // side.
        const Expect e[4] = {
            {{{5, 5, 5}, {5, 6, 5}, {6, 5, 4}, {6, 6, 4}}, {LL(t), UL(t), LR(t), UR(t)}},
            {{{5, 5, 5}, {6, 5, 4}, {5, 6, 5}, {6, 6, 4}}, {LR(t), LL(t), UR(t), UL(t)}},
            {{{6, 5, 5}, {6, 6, 5}, {5, 5, 4}, {5, 6, 4}}, {LL(t), UL(t), LR(t), UR(t)}},
            {{{6, 5, 5}, {5, 5, 4}, {6, 6, 5}, {5, 6, 4}}, {LR(t), LL(t), UR(t), UL(t)}},
        };
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(q[i].p[k], e[i].p[k]) << "quad " << i << " corner " << k;
                EXPECT_EQ(q[i].t[k], e[i].uv[k]) << "quad " << i << " corner " << k;
            }
        // Each plane is built once from either side, so the plant shows from everywhere.
        EXPECT_LT(glm::length(q[0].Normal() + q[1].Normal()), 1e-5f);
        EXPECT_LT(glm::length(q[2].Normal() + q[3].Normal()), 1e-5f);
        // Although they stand upright, plant quads take the top face's colour, not that of a side.
        for (const Quad& quad : q) EXPECT_EQ(quad.colour, Lit(ch->upFaceColor));
        Fresh();
    }
}

TEST_F(ChunkMesh, SideAndTopFacesDarkenUnderAnyBlockAboveTheirNeighbourCell) {
    // The cube at (5, 5, 5); which of its faces darken with one more block placed.
    struct Case {
        std::string name;
        glm::ivec3 at;
        BlockId block;
        // Normals of the faces expected to darken; a face not listed must stay lit, so each case
        // also checks that the shade does not spread.
        std::vector<glm::vec3> shaded;
    };
    // A side face looks at the column of the cell it borders: the +x face of (5, 5, 5) borders (6,
    // 5, 5), so a block at (6, 9, 5) darkens it. The top borders (5, 6, 5) and only cells strictly
    // above that count, so y = 7 darkens it and y = 6 does not.
    const std::vector<Case> cases = {
        {"nothing above; the bottom stays lit though the cube is above the cell below",
         {0, 0, 0},
         0,
         {}},
        {"over the +x neighbour", {6, 9, 5}, 1, {kPlusX}},
        {"over the -x neighbour", {4, 12, 5}, 3, {kMinusX}},
        {"over the +z neighbour", {5, 9, 6}, 1, {kPlusZ}},
        {"over the -z neighbour", {5, 9, 4}, 1, {kMinusZ}},
        {"two cells over the cube", {5, 7, 5}, 1, {kUp}},
        {"a plant counts", {6, 30, 5}, 29, {kPlusX}},
        {"leaves count", {5, 31, 5}, 14, {kUp}},
        {"in the chunk above", {5, 20, 4}, 1, {kMinusZ}},
        {"diagonal neighbours do not", {6, 9, 6}, 1, {}},
        {"below does not", {6, 2, 5}, 1, {}},
        // The top's test starts two cells up, so a plant resting on the cube leaves it lit.
        {"a plant resting on the cube", {5, 6, 5}, 30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWorld(2, 2);
        Set(5, 5, 5, 1);
        // Block 0 marks the case without an extra block; its position is then unused.
        if (c.block) Set(c.at.x, c.at.y, c.at.z, c.block);
        Chunk* ch = MakeChunk({0, 0, 0});
        // The cube's own quads: those whose centre lies on the cube's surface.
        std::vector<Quad> q;
        // The extra block may add quads of its own to this mesh. The cube's centre is (5.5, 5.5,
        // 4.5) and its face centres lie 0.5 from it, while those of a plant resting on top are 1
        // away. The small excess over 0.5 allows for rounding.
        for (const Quad& quad : QuadsOf(*ch->renderMesh()))
            if (glm::length(quad.Centre() - glm::vec3(5.5f, 5.5f, 4.5f)) < 0.5001f)
                q.push_back(quad);
        ASSERT_EQ(q.size(), 6u);
        const std::pair<glm::vec3, glm::vec4> colours[6] = {
            {kDown, ch->downFaceColor},   {kUp, ch->upFaceColor},
            {kMinusX, ch->leftFaceColor}, {kPlusX, ch->rightFaceColor},
            {kMinusZ, ch->backFaceColor}, {kPlusZ, ch->frontFaceColor}};
        for (auto [n, colour] : colours) {
            const Quad* f = FaceWithNormal(q, n);
            ASSERT_NE(f, nullptr);
            // Exact comparison is enough, as both normals come from the same constants.
            const bool dark = std::find(c.shaded.begin(), c.shaded.end(), n) != c.shaded.end();
            EXPECT_EQ(f->colour, dark ? Shaded(colour, *ch) : Lit(colour))
                << n.x << "," << n.y << "," << n.z;
        }
        Fresh();
    }
}

TEST_F(ChunkMesh, ACubeOnACubeHidesTheFacesBetweenThem) {
    MakeWorld(2, 2);
    Set(5, 5, 5, 1);
    Set(5, 6, 5, 1);
    const std::vector<Quad> q = QuadsOf(*MakeChunk({0, 0, 0})->renderMesh());
    ASSERT_EQ(q.size(), 10u);
    // Twelve faces less the two that touch leave ten. The lower cube's layer is built first, so
    // its five quads come first and the split in the middle separates the cubes.
    const std::vector<Quad> lower(q.begin(), q.begin() + 5), upper(q.begin() + 5, q.end());
    EXPECT_EQ(FaceWithNormal(lower, kUp), nullptr);
    EXPECT_EQ(FaceWithNormal(upper, kDown), nullptr);
}

TEST_F(ChunkMesh, PlantQuadsTestTheirStartColumn) {
    // The plant at (5, 5, 5): quads 1 and 2 start in its own column, 3 and 4 in the +x one.
    struct Case {
        glm::ivec3 at;
        bool first, second;
    };
    // The cell straight above the plant, (5, 6, 5), already darkens the quads in its column,
    // whereas a cube's top would ignore a block that close. The block at x = 4 shows that the -x
    // column plays no part.
    for (Case c : {Case{{6, 9, 5}, false, true}, Case{{5, 9, 5}, true, false},
                   Case{{5, 6, 5}, true, false}, Case{{4, 9, 5}, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
        MakeWorld(2, 2);
        Set(5, 5, 5, 31);
        Set(c.at.x, c.at.y, c.at.z, 3);
        Chunk* ch = MakeChunk({0, 0, 0});
        const std::vector<Quad> q = QuadsOf(*ch->renderMesh());
        // The other block adds quads too. It always lies in a higher layer than the plant, so the
        // plant's four are the first in the mesh.
        ASSERT_GE(q.size(), 4u);
        const glm::vec4 lit = Lit(ch->upFaceColor), dark = Shaded(ch->upFaceColor, *ch);
        EXPECT_EQ(q[0].colour, c.first ? dark : lit);
        EXPECT_EQ(q[1].colour, c.first ? dark : lit);
        EXPECT_EQ(q[2].colour, c.second ? dark : lit);
        EXPECT_EQ(q[3].colour, c.second ? dark : lit);
        Fresh();
    }
}

TEST_F(ChunkMesh, RegenerateBeforeStartChangesNothing) {
    MakeWorld(2, 2);
    Set(3, 3, 3, 1);
    // Keeps the chunk from starting, so that Regenerate is called before the chunk is ready.
    Chunk* ch = MakeChunk({0, 0, 0}, /*start=*/false);
    MeshFilter* filter = ch->sceneObject().GetComponent<MeshFilter>();
    ch->Regenerate();
    EXPECT_FALSE(ch->initialized);
    EXPECT_EQ(filter->mesh, nullptr);
    EXPECT_EQ(ch->renderMesh(), nullptr);
    EXPECT_EQ(ch->sceneObject().GetComponent<MeshCollider>()->mesh(), nullptr);
    // The frame runs the chunk's start, which does the first build by itself; the early Regenerate
    // neither replaced nor blocked it.
    Step();
    EXPECT_TRUE(ch->initialized);
    ASSERT_NE(filter->mesh, nullptr);
    EXPECT_EQ(filter->mesh->vertices.size(), 24u);
}

TEST_F(ChunkMesh, AllAirChunkHasEmptyMeshesAndTheColliderGetsTheEmptyOne) {
    MakeWorld(2, 2);
    // x = 20 is past this chunk's last column, 15.
    Set(20, 3, 3, 1); // in another chunk
    Chunk* ch = MakeChunk({0, 0, 0});
    // A built chunk without blocks has meshes that are empty but not null. Null means that it was
    // never built.
    ASSERT_NE(ch->renderMesh(), nullptr);
    EXPECT_TRUE(ch->renderMesh()->vertices.empty());
    EXPECT_TRUE(ch->renderMesh()->triangles.empty());
    EXPECT_TRUE(ch->collisionMesh()->vertices.empty());
    // The components hold the very mesh objects the chunk holds, not copies, so a rebuild has to
    // hand over the new ones to both.
    EXPECT_EQ(ch->sceneObject().GetComponent<MeshFilter>()->mesh, ch->renderMesh());
    EXPECT_EQ(ch->sceneObject().GetComponent<MeshCollider>()->mesh(), ch->collisionMesh());
}

TEST_F(ChunkMesh, RegenerateFollowsTheGridWithNewMeshes) {
    MakeWorld(2, 2);
    Set(15, 3, 3, 1); // on the chunk's +x border
    Chunk* ch = MakeChunk({0, 0, 0});
    // Holding the old meshes keeps their memory in use, so a new mesh cannot appear at the same
    // address and the inequality checks below are meaningful.
    const std::shared_ptr<Mesh> oldRender = ch->renderMesh(), oldColl = ch->collisionMesh();
    Set(14, 3, 3, 1);
    Set(16, 3, 3, 1);                // beyond the chunk: it only closes the border cube's +x face
    EXPECT_EQ(ch->map(14, 3, 3), 0); // the copy waits for the rebuild
    ch->Regenerate();
    EXPECT_EQ(ch->map(14, 3, 3), 1);
    EXPECT_NE(ch->renderMesh(), oldRender);
    EXPECT_NE(ch->collisionMesh(), oldColl);
    EXPECT_EQ(ch->sceneObject().GetComponent<MeshFilter>()->mesh, ch->renderMesh());
    EXPECT_EQ(ch->sceneObject().GetComponent<MeshCollider>()->mesh(), ch->collisionMesh());
    // The cubes at x = 14 and 15 hide two faces between them, and the one at 16 hides a third: 12
    // - 3 = 9 quads.
    EXPECT_EQ(ch->renderMesh()->vertices.size(), 9u * 4);
    EXPECT_EQ(ch->collisionMesh()->vertices.size(), 9u * 4);
    // Whoever still holds the old meshes sees them as they were.
    EXPECT_EQ(oldRender->vertices.size(), 24u);
    EXPECT_EQ(oldColl->vertices.size(), 24u);
    // Rebuilding again from the same grid gives the same meshes.
    const std::vector<glm::vec3> v = ch->renderMesh()->vertices;
    // Taken by value, because the rebuild replaces the mesh these are read from.
    const std::vector<glm::vec4> col = ch->renderMesh()->colors;
    ch->Regenerate();
    EXPECT_EQ(ch->renderMesh()->vertices, v);
    EXPECT_EQ(ch->renderMesh()->colors, col);
}

TEST_F(ChunkMesh, TheMeshFollowsTheGraphicsModeAtEachRebuild) {
    MakeWorld(2, 2, GraphicsMode::Fast);
    Set(4, 4, 4, 14);
    Set(5, 4, 4, 14);
    Chunk* ch = MakeChunk({0, 0, 0});
    EXPECT_EQ(ch->renderMesh()->vertices.size(), 40u);
    // No cell changes here, only the mode. The two faces between the leaves appear on rebuild,
    // taking 10 quads to 12.
    world->gMode = GraphicsMode::Insane;
    ch->Regenerate();
    EXPECT_EQ(ch->renderMesh()->vertices.size(), 48u);
}

TEST_F(ChunkMesh, ChunkTemplateCarriesWhatAChunkNeeds) {
    MakeWorld(1, 1);
    Chunk* ch = MakeChunk({0, 0, 0}, false);
    SceneObject& o = ch->sceneObject();
    EXPECT_EQ(o.tag, "Chunk");
    EXPECT_NE(o.GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(o.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(o.GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(o.GetComponent<MeshRenderer>()->material, nullptr); // given per mode on creation
}

TEST_F(ChunkMesh, ChunkWithoutAWorldStaysEmptyAndSaysSo) {
    // Has to exist before the frame below, in which the chunk starts and logs its complaint.
    LogCapture log;
    // Made straight from the template with no world set up, so the chunk finds none when it
    // starts.
    SceneObject* o = scene->Instantiate(MakeChunkTemplate(), {}, glm::quat(1, 0, 0, 0));
    Step();
    Chunk* ch = o->GetComponent<Chunk>();
    EXPECT_FALSE(ch->initialized);
    EXPECT_EQ(ch->renderMesh(), nullptr);
    EXPECT_TRUE(log.Contains("no world"));
    // A chunk that failed to start treats this like one that has not started yet: the call returns
    // without building anything.
    ch->Regenerate(); // ignored
    EXPECT_EQ(ch->renderMesh(), nullptr);
}

} // namespace
