/*
 * Turns a cube of world cells into vertex, colour, texture and index lists. CopyCells must run
 * first: it takes a snapshot of the cells with a one-cell rim. BuildQuads then has FindVisible
 * scan that snapshot, recording the cells that show and counting their quads, measures the column
 * shade, and writes the quads from ready-made templates into scratch sized by those counts. The
 * writing goes through unchecked pointers, so the records and the counts must agree exactly.
 */
#include "game/meshing/ChunkMeshBuilder.h"

#include <array>
#include <bit>
#include <cstring>

#include "game/blocks/CellGrid.h"
#include "game/meshing/BlockShape.h"
#include "game/meshing/BlockTileUvs.h"
#include "game/meshing/ByteRuns.h"
#include "game/meshing/QuadFace.h"
#include "game/meshing/WorldCellCopy.h"

namespace game {
namespace {

// Everything about one quad of a block that does not depend on where the block is: corners
// relative to the block's cell, texture-corner offsets within the tile, and the shadow cell.
struct QuadTemplate {
    QuadFace face;
    FaceTile tile;
    std::array<glm::vec3, 4> corners;
    std::array<glm::vec2, 4> uvOffsets;
    // False when the face has no shadow cell; shadowFromCell is then left at zero.
    bool canShade;
    glm::ivec3 shadowFromCell;
};

QuadTemplate MakeTemplate(const QuadShape& q) {
    const QuadFaceInfo& info = InfoOf(q.face);
    QuadTemplate t{q.face, info.tile, {}, {}, info.shadowCell.has_value(), glm::ivec3(0)};
    // The corner order is fixed by QuadOut::Indices, whose triangles share the edge between
    // corners 1 and 2.
    t.corners = {q.start, q.start + q.offset1, q.start + q.offset2,
                 q.start + q.offset1 + q.offset2};
    // Worked out for a tile at (0, 0), so that adding a block's tile position later gives its
    // texture coordinates.
    for (int k = 0; k < 4; ++k)
        t.uvOffsets[k] = tile_uvs::CornerOf(glm::vec2(0.0f), info.corners[k]);
    // The start corner is folded in here, so the emitting loop adds just the block's world cell.
    if (info.shadowCell) t.shadowFromCell = glm::ivec3(q.start) + *info.shadowCell;
    return t;
}

// Write cursors into lists already grown to their final size.
struct QuadOut {
    // The collision writer leaves colors and uv null, so only Positions may be called on it, not
    // Quad.
    glm::vec3* verts;
    glm::vec4* colors;
    glm::vec2* uv;
    uint32_t* tris;
    // Index of the next quad's first vertex in the destination list, not in scratch.
    uint32_t base;

    // Two triangles with the same winding. With base 40 they are 40, 41, 42 and 43, 42, 41, and
    // the next quad starts at 44.
    void Indices() {
        const uint32_t b = base;
        tris[0] = b;
        tris[1] = b + 1;
        tris[2] = b + 2;
        tris[3] = b + 3;
        tris[4] = b + 2;
        tris[5] = b + 1;
        tris += 6;
        base += 4;
    }
    void Quad(glm::vec3 at, const QuadTemplate& q, glm::vec2 tile, glm::vec4 colour) {
        for (int k = 0; k < 4; ++k) {
            verts[k] = at + q.corners[k];
            uv[k] = tile + q.uvOffsets[k];
            colors[k] = colour;
        }
        verts += 4;
        uv += 4;
        colors += 4;
        Indices();
    }
    // The collision copy of a quad. Worked out again rather than read back from the render
    // list: reading just-written three-float positions as wider words stalls the processor.
    void Positions(glm::vec3 at, const QuadTemplate& q) {
        for (int k = 0; k < 4; ++k) verts[k] = at + q.corners[k];
        verts += 4;
        Indices();
    }
};

struct Templates {
    std::array<QuadTemplate, 6> cube;
    std::array<QuadTemplate, 4> plant;
};

const Templates& QuadTemplates() {
    static const Templates t = [] {
        Templates r;
        // Entry f must stay the f-th of CubeFaces(), because BuildQuads picks templates by the bit
        // number in a face mask.
        for (int f = 0; f < 6; ++f) r.cube[f] = MakeTemplate(CubeFaces()[f].quad);
        for (int q = 0; q < 4; ++q) r.plant[q] = MakeTemplate(PlantQuads()[q]);
        return r;
    }();
    return t;
}

// Faces per six-bit mask, without relying on a population-count instruction.
constexpr std::array<uint8_t, 64> kFaceCount = [] {
    std::array<uint8_t, 64> t{};
    for (int m = 0; m < 64; ++m)
        t[m] = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(m)));
    return t;
}();

} // namespace

void ChunkMeshBuilder::CopyCells(const CellGrid& world, glm::ivec3 origin, int size,
                                 CellCube& map) {
    origin_ = origin;
    size_ = size > 0 ? size : 0;
    // The rim adds one cell at both ends of each axis, so an edge of 16 is stored as 18.
    const int e = size_ + 2;
    rimmed_.resize(static_cast<size_t>(e) * e * e);
    CopyWorldCells(world, origin - 1, e, rimmed_.data());
    if (map.edge() != size_) map.Resize(size_);
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y)
            byte_runs::Copy(map.data() + map.Index(x, y, 0),
                            rimmed_.data() + (static_cast<size_t>(x + 1) * e + (y + 1)) * e + 1,
                            static_cast<size_t>(size_));
}

void ChunkMeshBuilder::FindVisible(GraphicsMode mode) {
    visible_.clear();
    quads_ = collisionQuads_ = 0;
    const int n = size_, e = n + 2;
    // Distances in the rimmed array to the neighbour in y and x; for an edge of 16 they are 18 and
    // 324. The rim keeps these steps inside the array for border cells too.
    const ptrdiff_t dy = e, dx = static_cast<ptrdiff_t>(e) * e;
    const block_shape::SeeThroughTable& see = block_shape::SeeThroughTableFor(mode);
    auto add = [&](int x, int y, int z, uint8_t block, uint8_t faces) {
        // The plant mark must be tested first: 0x40 is 64, one past the end of the 64-entry table.
        // Plants count four quads and add none to the collision mesh.
        const size_t count = faces == kPlant ? 4 : kFaceCount[faces];
        quads_ += count;
        if (faces != kPlant) collisionQuads_ += count;
        visible_.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                            static_cast<uint16_t>(z), block, faces});
    };
#if defined(__SSE2__)
    // All ones when leaves are see-through in this mode, so the sixteen-cell test follows the mode
    // as the table does below.
    const __m128i leaves = _mm_set1_epi8(
        block_shape::IsSeeThrough(blocks::kLeaves, mode) ? static_cast<char>(0xFF) : 0);
#endif
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const uint8_t* row =
                rimmed_.data() + (static_cast<size_t>(x + 1) * e + (y + 1)) * e + 1;
            int z = 0;
#if defined(__SSE2__)
            // Sixteen cells at once: a mask per face direction, then the cells in z order.
            for (; z + 16 <= n; z += 16) {
                const uint8_t* c = row + z;
                auto load = [](const uint8_t* p) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                };
                const __m128i centre = load(c);
                const unsigned filled = byte_runs::NonZero(c, 16);
                if (!filled) continue;
                const unsigned plants =
                    static_cast<unsigned>(_mm_movemask_epi8(byte_runs::Plants16(centre)));
                const unsigned cubes = filled & ~plants;
                unsigned open[6];
                // Must keep the order of CubeFaces() and of the bits in the single-cell loop,
                // since f becomes the face bit.
                const ptrdiff_t step[6] = {-dy, dy, -dx, dx, -1, 1};
                unsigned any = plants;
                for (int f = 0; f < 6; ++f) {
                    open[f] = cubes & static_cast<unsigned>(_mm_movemask_epi8(
                                          byte_runs::SeeThrough16(load(c + step[f]), leaves)));
                    any |= open[f];
                }
                // Clearing the lowest set bit each time visits the cells in rising z: 0b1010 gives
                // k = 1, then k = 3.
                for (; any; any &= any - 1) {
                    const int k = std::countr_zero(any);
                    if (plants >> k & 1) {
                        add(x, y, z + k, c[k], kPlant);
                        continue;
                    }
                    uint8_t faces = 0;
                    // Gathers bit k of the six direction masks into one face mask: a cell open in
                    // directions 1 and 5 gets 2 + 32 = 34.
                    for (int f = 0; f < 6; ++f)
                        faces |= static_cast<uint8_t>((open[f] >> k & 1) << f);
                    add(x, y, z + k, c[k], faces);
                }
            }
#endif
            for (; z < n; ++z) {
                const uint8_t* c = row + z;
                const uint8_t block = *c;
                // Air is dropped before the cube test, so what fails that test is drawn as a
                // plant.
                if (block == blocks::kAir) continue;
                if (!block_shape::IsCube(block)) {
                    add(x, y, z, block, kPlant);
                    continue;
                }
                // Bits in the order of CubeFaces(): below, above, -x, +x, -z, +z.
                const uint8_t faces =
                    static_cast<uint8_t>(see[c[-dy]] | see[c[dy]] << 1 | see[c[-dx]] << 2 |
                                         see[c[dx]] << 3 | see[c[-1]] << 4 | see[c[1]] << 5);
                if (faces) add(x, y, z, block, faces); // else buried
            }
        }
}

void ChunkMeshBuilder::BuildQuads(const CellGrid& world, GraphicsMode mode,
                                  const FacePalette& palette, QuadLists& lists) {
    // Sets visible_ and both quad counts, which size the scratch below.
    FindVisible(mode);
    if (visible_.empty()) return; // nothing to draw: the columns above are never walked
    // Includes the rim columns, because a side face may ask about a cell beside the chunk: 16
    // cells from x = 32 are measured from 31 to 48.
    shade_.Measure(world, origin_ - 1, size_ + 2);

    // Colours are worked out once per face and shade state, then looked up as [face][shaded] for
    // each quad.
    std::array<std::array<glm::vec4, 2>, 8> colours;
    for (int f = 0; f < 8; ++f)
        for (int s = 0; s < 2; ++s)
            colours[f][s] = palette.ColourOf(static_cast<QuadFace>(f), s != 0);

    // Written into scratch first: growing the lists element by element zeroes every element
    // before it is written, which costs more than one copy of the finished run.
    const size_t nv = 4 * quads_, nt = 6 * quads_;
    const size_t ncv = 4 * collisionQuads_, nct = 6 * collisionQuads_;
    // Indices start after the vertices already in the lists, so appending to a filled list keeps
    // them right.
    QuadOut out{verts_.Get(nv), colors_.Get(nv), uv_.Get(nv), tris_.Get(nt),
                static_cast<uint32_t>(lists.verts.size())};
    QuadOut coll{collVerts_.Get(ncv), nullptr, nullptr, collTris_.Get(nct),
                 static_cast<uint32_t>(lists.collVerts.size())};

    const Templates& templates = QuadTemplates();
    auto emitAll = [&](auto shadedAt) {
        for (const Visible& v : visible_) {
            const glm::ivec3 cell(v.x, v.y, v.z);
            // Shadow questions use world cells, while the vertices stay in the chunk's own space.
            const glm::ivec3 worldCell = origin_ + cell;
            const glm::vec3 at(cell);
            const tile_uvs::FaceUvs& tiles = tile_uvs::FaceUvsOf(v.block);
            // Indexed by the value of FaceTile, so this order must match that enum.
            const glm::vec2 tileOf[3] = {tiles.side, tiles.top, tiles.bottom};
            if (v.faces == kPlant) {
                for (const QuadTemplate& q : templates.plant)
                    out.Quad(at, q, tileOf[static_cast<int>(q.tile)],
                             colours[static_cast<size_t>(q.face)]
                                    [shadedAt(worldCell + q.shadowFromCell)]);
                continue;
            }
            for (unsigned f = v.faces; f; f &= f - 1) {
                const QuadTemplate& q = templates.cube[std::countr_zero(f)];
                const bool shaded = q.canShade && shadedAt(worldCell + q.shadowFromCell);
                out.Quad(at, q, tileOf[static_cast<int>(q.tile)],
                         colours[static_cast<size_t>(q.face)][shaded]);
                coll.Positions(at, q);
            }
        }
    };
    // The lookup is chosen once per rebuild, and emitAll is compiled separately for each kind, so
    // no quad has to test which one applies.
    if (shade_.needsWorld()) {
        emitAll([this](glm::ivec3 s) { return shade_.ShadedAt(s.x, s.y, s.z); });
    } else {
        const ColumnShade::Lookup look = shade_.lookup();
        emitAll([look](glm::ivec3 s) { return look.ShadedAt(s.x, s.y, s.z); });
    }
    // The ends come from this rebuild's counts, not the scratch capacity, which may be larger and
    // hold values from an earlier chunk.
    lists.verts.insert(lists.verts.end(), verts_.data(), verts_.data() + nv);
    lists.colors.insert(lists.colors.end(), colors_.data(), colors_.data() + nv);
    lists.uv.insert(lists.uv.end(), uv_.data(), uv_.data() + nv);
    lists.tris.insert(lists.tris.end(), tris_.data(), tris_.data() + nt);
    lists.collVerts.insert(lists.collVerts.end(), collVerts_.data(), collVerts_.data() + ncv);
    lists.collTris.insert(lists.collTris.end(), collTris_.data(), collTris_.data() + nct);
}

} // namespace game
