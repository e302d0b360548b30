/*
 * Builds one chunk's render and collision meshes from the world's cells. Start takes the edge
 * length from the current world and runs the first rebuild; until it succeeds, Regenerate does
 * nothing. A rebuild copies the cells, clears the lists, lets the shared builder append quads to
 * them and hands them to two fresh meshes. DrawBlock and DrawFace append to the same lists, so
 * they belong between CreateMeshTarget and CloseMeshTarget.
 */
#include "game/meshing/Chunk.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/meshing/BlockShape.h"
#include "game/meshing/ChunkMeshBuilder.h"
#include "game/meshing/QuadFace.h"
#include "game/meshing/QuadWriter.h"
#include "game/meshing/StreamingMeter.h"

using namespace engine;

namespace {

// Every chunk rebuilds on the main thread, one at a time, so they share one set of scratch
// buffers rather than each keeping its own rimmed copy and shade table.
game::ChunkMeshBuilder& SharedBuilder() {
    // The builder remembers the cells copied last, so CopyCells and BuildQuads for one chunk must
    // run back to back, with no other chunk's copy in between.
    thread_local game::ChunkMeshBuilder builder;
    return builder;
}

// Hands a filled list to a fresh mesh vector and takes back an empty one of the same capacity,
// so the next rebuild writes without growing again.
template <class T, class Set> void Hand(std::vector<T>& list, std::vector<T>& meshSide, Set set) {
    meshSide.reserve(list.size());
    set(list);
}

// Keeps a chunk's cells, rim and vertex indices within their types (16 vertices per cell at most).
constexpr int32_t kMaxEdge = 256;

} // namespace

ChunkSource* Chunk::WorldOrNull() const {
    // Before start-up (collision boxes may be asked for early) the scene's world answers; once
    // started, only the world the cells came from.
    if (initialized || world) return world.Get();
    return ChunkSource::Current();
}

glm::ivec3 Chunk::CellOrigin() const {
    const glm::vec3 p = transform().position();
    return {CellGrid::RoundToCell(p.x), CellGrid::RoundToCell(p.y), CellGrid::RoundToCell(p.z)};
}

void Chunk::Start() {
    engine::WorkMeter::Scope timed(StreamingMeter());
    ChunkSource* w = ChunkSource::Current();
    if (!w) {
        Log::Error("Chunk: there is no world to take cells from; the chunk stays empty");
        return;
    }
    const int32_t edge = w->ChunkEdge();
    if (edge <= 0 || edge > kMaxEdge) {
        Log::Error("Chunk: the world's chunk size {} cannot make a chunk (1 to {}); it stays empty",
                   edge, kMaxEdge);
        return;
    }
    world = w->ref<ChunkSource>();
    size = edge;
    map.Resize(size);
    CopyCells();
    // Set before the call below, because Regenerate returns at once while this is false.
    initialized = true;
    Regenerate();
}

void Chunk::CopyCells() {
    ChunkSource* w = WorldOrNull();
    if (!w) return;
    SharedBuilder().CopyCells(w->Cells(), CellOrigin(), size, map);
}

// Checks the world before touching anything, so a lost world leaves the old meshes and lists as
// they were.
void Chunk::Regenerate() {
    if (!initialized) return;
    ChunkSource* w = WorldOrNull();
    if (!w) {
        Log::Warning("Chunk: the world is gone; the chunk keeps its last meshes");
        return;
    }
    game::ChunkMeshBuilder& builder = SharedBuilder();
    // Copied on every rebuild: the shared builder may still hold another chunk's cells, and the
    // grid may have changed.
    builder.CopyCells(w->Cells(), CellOrigin(), size, map);
    CreateMeshTarget();
    const game::FacePalette palette{
        {upFaceColor, downFaceColor, rightFaceColor, leftFaceColor, frontFaceColor, backFaceColor},
        shadeColor};
    game::QuadLists lists{verts, colors, tris, uv, coll_verts, coll_tris};
    builder.BuildQuads(w->Cells(), w->DrawMode(), palette, lists);
    CloseMeshTarget();
    // Needs the map refreshed above, and the mode, since what counts as see-through depends on it.
    sideLinks = game::SideLinksOf(map, w->DrawMode());
}

// Makes new mesh objects instead of emptying the old ones, so whoever still holds a previous mesh
// keeps its contents. The filter receives the render mesh while it is empty; CloseMeshTarget fills
// it.
void Chunk::CreateMeshTarget() {
    mesh = std::make_shared<Mesh>();
    coll_mesh = std::make_shared<Mesh>();
    if (MeshFilter* f = sceneObject().GetComponent<MeshFilter>()) {
        f->mesh = mesh;
    } else if (!warnedNoFilter_) {
        warnedNoFilter_ = true;
        Log::Warning("Chunk \"{}\" has no MeshFilter; its mesh is built but not shown",
                     sceneObject().name);
    }
    verts.clear();
    colors.clear();
    tris.clear();
    uv.clear();
    coll_verts.clear();
    coll_tris.clear();
}

// Cells inside come from the chunk's copy, others from the live grid: with the origin at x = 32,
// local x = -1 reads world x = 31. Without a world, an outside cell counts as block 0, judged in
// Fast mode.
bool Chunk::IsAirBlock(int x, int y, int z) const {
    BlockId b = 0;
    if (x >= 0 && y >= 0 && z >= 0 && x < size && y < size && z < size && map.Contains(x, y, z)) {
        b = map(x, y, z);
    } else if (const ChunkSource* w = WorldOrNull()) {
        const glm::ivec3 o = CellOrigin();
        b = w->Cells().GetBlock(o.x + x, o.y + y, o.z + z);
    }
    const ChunkSource* w = WorldOrNull();
    return game::block_shape::IsSeeThrough(b, w ? w->DrawMode() : GraphicsMode::Fast);
}

void Chunk::DrawBlock(int x, int y, int z, BlockId block) {
    const glm::vec3 at(x, y, z);
    if (game::block_shape::IsCube(block)) {
        for (const game::CubeFace& f : game::CubeFaces())
            if (IsAirBlock(x + f.neighbour.x, y + f.neighbour.y, z + f.neighbour.z))
                DrawFace(at + f.quad.start, f.quad.offset1, f.quad.offset2, block);
    } else {
        // Plant quads are added without a neighbour test, so they are built even when the cell is
        // enclosed.
        for (const game::QuadShape& q : game::PlantQuads())
            DrawFace(at + q.start, q.offset1, q.offset2, block);
    }
}

void Chunk::DrawFace(glm::vec3 start, glm::vec3 offset1, glm::vec3 offset2, BlockId block) {
    const game::QuadFace face = game::RecogniseQuad(offset1, offset2, block);
    // Stays false for a face with no shadow cell or a chunk with no world. Otherwise the local
    // start corner is moved into world cells: origin x 32 and start x 3 give 35, before the face's
    // own offset.
    bool shaded = false;
    if (const std::optional<glm::ivec3>& cell = game::InfoOf(face).shadowCell) {
        if (const ChunkSource* w = WorldOrNull()) {
            const glm::ivec3 s =
                CellOrigin() +
                glm::ivec3(CellGrid::RoundToCell(start.x), CellGrid::RoundToCell(start.y),
                           CellGrid::RoundToCell(start.z)) +
                *cell;
            shaded = w->Cells().BlockIsShadedAt(s.x, s.y, s.z);
        }
    }
    const game::FacePalette palette{
        {upFaceColor, downFaceColor, rightFaceColor, leftFaceColor, frontFaceColor, backFaceColor},
        shadeColor};
    game::QuadLists lists{verts, colors, tris, uv, coll_verts, coll_tris};
    game::AppendQuad(lists, face, start, offset1, offset2, block, palette.ColourOf(face, shaded));
}

void Chunk::CloseMeshTarget() {
    if (!mesh) mesh = std::make_shared<Mesh>();
    if (!coll_mesh) coll_mesh = std::make_shared<Mesh>();
    Mesh& m = *mesh;
    Mesh& c = *coll_mesh;
    Hand(verts, m.vertices, [&](auto& l) { m.SetVertices(l); });
    Hand(tris, m.triangles, [&](auto& l) { m.SetTriangles(l); });
    Hand(uv, m.uv, [&](auto& l) { m.SetUVs(l); });
    Hand(colors, m.colors, [&](auto& l) { m.SetColors(l); });
    Hand(coll_verts, c.vertices, [&](auto& l) { c.SetVertices(l); });
    Hand(coll_tris, c.triangles, [&](auto& l) { c.SetTriangles(l); });
    // Runs after the hand-over because bounds and normals are worked out from the vertices and
    // triangles, and tangents also from normals and texture coordinates.
    for (Mesh* each : {&c, &m}) {
        each->RecalculateBounds();
        each->RecalculateNormals();
        each->RecalculateTangents();
    }
    // The collider gets its mesh only now, when it is complete.
    if (MeshCollider* mc = sceneObject().GetComponent<MeshCollider>()) {
        mc->SetMesh(coll_mesh);
    } else if (!warnedNoCollider_) {
        warnedNoCollider_ = true;
        Log::Warning("Chunk \"{}\" has no MeshCollider; nothing will collide with it",
                     sceneObject().name);
    }
}
