/*
 * Builds a small block island in memory, turns it into a single mesh and shows it in a flat sea
 * from a camera on a spinning pivot. MakeIsland fills the cell grid from GroundHeight and then
 * plants the trees; MeshIsland walks the finished grid and collects the visible faces in
 * MeshLists. BuildTitleBackdrop sets the global sky settings and places sun, land, sea and camera
 * so that they agree on the origin as the centre.
 */
#include "game/scenes/TitleBackdrop.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/PerlinNoise.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/assets/AtlasPainter.h"
#include "game/assets/DaySky.h"
#include "game/behaviours/CameraSpin.h"
#include "game/blocks/Blocks.h"
#include "game/meshing/BlockTileUvs.h"

using namespace engine;
namespace tb = game::blocks;

namespace {

constexpr int kSize = 40;   // cells along x and z
constexpr int kHeight = 24; // cells along y
constexpr int kWater = 5;   // the sea's surface

// A tiny block box of its own: the backdrop needs no world, chunks or save file.
struct IslandCells {
    std::vector<uint8_t> cells = std::vector<uint8_t>(kSize * kHeight * kSize, 0);

    // Outside the box reads as 0, like a cell never set, so callers may ask for neighbours past
    // the edge unchecked.
    uint8_t At(int x, int y, int z) const {
        if (x < 0 || y < 0 || z < 0 || x >= kSize || y >= kHeight || z >= kSize) return 0;
        // z runs fastest, then y, then x: cell (1, 2, 3) is at (1 * 24 + 2) * 40 + 3 = 1043. Set
        // must use the same order.
        return cells[(x * kHeight + y) * kSize + z];
    }
    void Set(int x, int y, int z, uint8_t b) {
        if (x < 0 || y < 0 || z < 0 || x >= kSize || y >= kHeight || z >= kSize) return;
        cells[(x * kHeight + y) * kSize + z] = b;
    }
};

// The y of a column's top cell. `fall` is 1 at the centre, 0 at 20 cells out and negative beyond.
// With noise of 0.4 the centre gets 1 + 9 + 2.8, rounded to 13; a corner gets about -3, which
// leaves its column empty. The hills are multiplied by `fall` held at 0 or more, so they fade out
// towards the shore and add nothing past it.
int GroundHeight(int x, int z) {
    const float cx = static_cast<float>(x) - kSize * 0.5f;
    const float cz = static_cast<float>(z) - kSize * 0.5f;
    const float fall = 1.0f - std::sqrt(cx * cx + cz * cz) / (kSize * 0.5f);
    const float hills =
        PerlinNoise(static_cast<float>(x) * 0.09f + 3.1f, static_cast<float>(z) * 0.09f + 7.7f);
    return static_cast<int>(std::lround(1.0f + fall * 9.0f + hills * 7.0f * std::max(fall, 0.0f)));
}

// `y` is the lowest trunk cell, so pass the one above the ground. The trunk goes in first: leaves
// fill only air, and so leave it, the ground and other trees alone.
void PlantTree(IslandCells& c, int x, int y, int z) {
    for (int dy = 0; dy < 4; ++dy) c.Set(x, y + dy, z, tb::kTrunk);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz)
            for (int dy = 3; dy <= 5; ++dy) {
                // The extra 2 narrows the top layer to a cross of five cells; the two layers below
                // are 5 by 5 without their corners.
                const int r = std::abs(dx) + std::abs(dz) + (dy == 5 ? 2 : 0);
                if (r <= 3 && c.At(x + dx, y + dy, z + dz) == tb::kAir)
                    c.Set(x + dx, y + dy, z + dz, tb::kLeaves);
            }
}

IslandCells MakeIsland() {
    IslandCells c;
    for (int x = 0; x < kSize; ++x)
        for (int z = 0; z < kSize; ++z) {
            // Capped at 16 so that a tree fits: its trunk starts at 17 and its top leaves reach
            // 22, inside the 24 cells.
            const int h = std::min(GroundHeight(x, z), kHeight - 8);
            for (int y = 0; y <= h; ++y) {
                // With h = 10, cells 0 to 6 are rock, 7 to 9 ground and 10 the grass top.
                uint8_t b = y < h - 3 ? tb::kRock : tb::kGround;
                if (y == h) b = h <= kWater + 1 ? tb::kSand : tb::kGrass;
                c.Set(x, y, z, b);
            }
        }
    // Planted once all columns are filled, as a column filled later could overwrite leaves hanging
    // over it.
    const int trees[][2] = {{14, 17}, {24, 13}, {21, 25}, {12, 26}, {27, 21}, {18, 10}};
    for (auto [x, z] : trees) {
        // The same cap as above, or the trunk would not start right on the column's top cell.
        const int h = std::min(GroundHeight(x, z), kHeight - 8);
        if (h > kWater + 1) PlantTree(c, x, h + 1, z);
    }
    return c;
}

// x, y, z is the neighbour's cell and `self` the block whose face is in question. Leaves have
// holes, so what lies behind them is drawn, but faces between two leaf cells are skipped.
bool ShowsFace(const IslandCells& c, int x, int y, int z, uint8_t self) {
    const uint8_t n = c.At(x, y, z);
    return n == tb::kAir || (n == tb::kLeaves && self != tb::kLeaves);
}

// `v`, `uv` and `col` run in parallel, one entry per vertex, and must grow together; `t` holds
// indices into them.
struct MeshLists {
    std::vector<glm::vec3> v;
    std::vector<uint32_t> t;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> col;

    // One face, front side along `n`, spanned by `a` (u) and b = a x n (v downwards on a wall).
    void Face(glm::vec3 centre, glm::vec3 n, glm::vec3 a, glm::vec2 tile, float shade) {
        const glm::vec3 b = glm::cross(a, n);
        const glm::vec3 c = centre + n * 0.5f, ha = a * 0.5f, hb = b * 0.5f;
        // Read before the corners are added, so it is the index of this face's first one: the
        // second face gets 4 and the triangles 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {c - ha - hb, c - ha + hb, c + ha + hb, c + ha - hb});
        const float s = game::tile_uvs::kTileSize;
        // b points down the wall, so the tile's top edge goes where -b is.
        uv.insert(uv.end(), {{tile.x, tile.y + s},
                             {tile.x, tile.y},
                             {tile.x + s, tile.y},
                             {tile.x + s, tile.y + s}});
        const glm::vec4 k{shade, shade, shade, 1.0f};
        col.insert(col.end(), {k, k, k, k});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) t.push_back(base + i);
    }
};

std::shared_ptr<Mesh> MeshIsland(const IslandCells& c) {
    MeshLists m;
    const glm::vec3 up{0, 1, 0};
    struct Side {
        glm::ivec3 d;
        float shade;
    };
    // Fixed shades per direction, kept in the vertex colours, tell the walls apart, between the
    // full brightness of tops and the 0.5 of undersides.
    const std::array<Side, 4> sides = {
        {{{1, 0, 0}, 0.82f}, {{-1, 0, 0}, 0.72f}, {{0, 0, 1}, 0.9f}, {{0, 0, -1}, 0.66f}}};
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kHeight; ++y)
            for (int z = 0; z < kSize; ++z) {
                const uint8_t b = c.At(x, y, z);
                if (b == tb::kAir) continue;
                const game::tile_uvs::FaceUvs& tiles = game::tile_uvs::FaceUvsOf(b);
                // Cell 0 spans 0 to 1, hence the half added to reach its middle.
                const glm::vec3 centre{x + 0.5f, y + 0.5f, z + 0.5f};
                if (ShowsFace(c, x, y + 1, z, b)) m.Face(centre, up, {1, 0, 0}, tiles.top, 1.0f);
                if (ShowsFace(c, x, y - 1, z, b))
                    m.Face(centre, -up, {-1, 0, 0}, tiles.bottom, 0.5f);
                for (const Side& s : sides) {
                    if (!ShowsFace(c, x + s.d.x, y, z + s.d.z, b)) continue;
                    const glm::vec3 n(s.d);
                    // up x n runs level along the wall. It would be zero for a vertical n, so the
                    // top and bottom faces above name their own axis.
                    m.Face(centre, n, glm::cross(up, n), tiles.side, s.shade);
                }
            }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(m.v);
    mesh->SetTriangles(m.t);
    mesh->SetUVs(m.uv);
    mesh->SetColors(m.col);
    mesh->RecalculateBounds();
    // Faces share no vertices, so normals worked out from the triangles stay flat.
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> MeshSea() {
    MeshLists m;
    const float reach = 2500.0f; // its edge stays below the horizon
    // The corners go round in the order Face gives a top face, so the sea faces up too.
    m.v = {{-reach, 0, -reach}, {-reach, 0, reach}, {reach, 0, reach}, {reach, 0, -reach}};
    m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m.col.assign(4, glm::vec4(1.0f));
    m.t = {0, 1, 2, 0, 2, 3};
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(m.v);
    mesh->SetTriangles(m.t);
    mesh->SetUVs(m.uv);
    mesh->SetColors(m.col);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

void AddMesh(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material, glm::vec3 at) {
    SceneObject* obj = scene.CreateObject(name);
    obj->transform().localPosition = at;
    obj->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    obj->AddComponent<MeshRenderer>()->material = std::move(material);
}

} // namespace

void BuildTitleBackdrop(Scene& scene) {
    const game::DaySky sky;
    RenderSettings::skyColor = sky.zenith;
    RenderSettings::horizonColor = sky.horizon;
    RenderSettings::fogColor = sky.horizon;
    RenderSettings::ambientLight = sky.ambient;
    RenderSettings::sunDisc = true;
    // These settings are global, so fog is switched off outright instead of being left as it was.
    RenderSettings::fog = false;

    SceneObject* sunObj = scene.CreateObject("Sun");
    sunObj->transform().SetEulerAngles({50, -30, 0});
    Light* sun = sunObj->AddComponent<Light>();
    sun->color = sky.sunColor;
    sun->intensity = sky.sunIntensity;

    // The island is centred on the origin, so the camera's pivot turns about its middle.
    const glm::vec3 corner{-kSize * 0.5f, 0.0f, -kSize * 0.5f};
    auto land = std::make_shared<Material>("Lit");
    land->name = "Title island";
    land->mainTexture = game::BlockAtlasTexture();
    land->EnableKeyword("_ALPHATEST_ON");
    // Moves the mesh from 0..40 to -20..20 on x and z.
    AddMesh(scene, "Island", MeshIsland(MakeIsland()), land, corner);
    auto water = std::make_shared<Material>("Lit");
    water->name = "Title sea";
    water->color = {0.22f, 0.45f, 0.78f, 1.0f};
    // At 5.8 the surface lies 0.2 below the top of land whose highest cell is kWater, so that sand
    // stays dry.
    AddMesh(scene, "Sea", MeshSea(), water, {0.0f, kWater + 0.8f, 0.0f});

    SceneObject* pivot = scene.CreateObject("CameraPivot");
    pivot->transform().localPosition = {0.0f, 8.0f, 0.0f};
    pivot->AddComponent<CameraSpin>()->spinSpeed = 4.0f;
    // As the pivot's child the camera is carried round with it, 40 out from the axis and at a
    // height of 8 + 14 = 22.
    SceneObject* camObj = scene.CreateObject("Main Camera", &pivot->transform());
    camObj->tag = "MainCamera";
    // Looking a little to the left of the island, so it stands beside the title's buttons.
    camObj->transform().localPosition = {0.0f, 14.0f, -40.0f};
    camObj->transform().SetEulerAngles({16.0f, -16.0f, 0.0f});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    // The sea's corners are about 3536 from the centre, and the camera's 40 more still leaves them
    // inside 4000.
    cam->farClipPlane = 4000.0f;
    cam->clearMode = CameraClear::Sky;
}
