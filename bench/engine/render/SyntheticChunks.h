/*
 * Builds repeatable terrain meshes from a fixed sine height function, with no random state. For
 * each column, HillChunk asks SurfaceHeight for its own height and its four neighbours', then has
 * AddQuad append the top and the exposed wall faces to the mesh. Bounds and normals are worked out
 * once all quads are in.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

// Chunk-sized meshes like the game's: a hilly 16 x 16 surface of unit cubes with top faces and
// the exposed sides, four unshared vertices per face, atlas texture coordinates and face colours.
namespace bench {

inline void AddQuad(engine::Mesh& m, glm::vec3 p0, glm::vec3 o1, glm::vec3 o2, glm::vec2 uv,
                    float shade) {
    // Taken before the corners go in, so the indices below count from this quad's first vertex.
    auto b = static_cast<uint32_t>(m.vertices.size());
    for (glm::vec3 p : {p0, p0 + o1, p0 + o2, p0 + o1 + o2}) m.vertices.push_back(p);
    const float t = 0.125f;
    for (glm::vec2 c : {uv, uv + glm::vec2(0, t), uv + glm::vec2(t, 0), uv + glm::vec2(t, t)})
        m.uv.push_back(c);
    for (int i = 0; i < 4; ++i) m.colors.push_back({shade, shade, shade, 1.0f});
    // Both triangles wind so that the normal is o1 x o2; callers order the two edges to make it
    // point outwards. For a top face, z x x gives +y.
    for (uint32_t i : {b, b + 1, b + 2, b + 3, b + 2, b + 1}) m.triangles.push_back(i);
}

// Heights of the surface at world column (x, z).
inline int SurfaceHeight(int x, int z) {
    float h = 7.0f + 4.0f * std::sin(x * 0.31f) * std::cos(z * 0.27f) +
              2.6f * std::sin((x + 2 * z) * 0.61f);
    // The waves stay within 0.4 and 13.6, so a height of 0.4 truncates to 0 and is raised to 1.
    return std::max(1, std::min(15, static_cast<int>(h)));
}

inline std::shared_ptr<engine::Mesh> HillChunk(int cx, int cz) {
    auto m = std::make_shared<engine::Mesh>();
    const glm::vec2 grassTop{0.25f, 0.875f}, grassSide{0.125f, 0.875f}, soil{0.0f, 0.875f};
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            // Heights are sampled in world columns while vertices stay chunk-local, so adjacent
            // chunks agree along their shared border.
            int wx = cx * 16 + x, wz = cz * 16 + z;
            int h = SurfaceHeight(wx, wz);
            float fx = static_cast<float>(x), fz = static_cast<float>(z),
                  fh = static_cast<float>(h);
            AddQuad(*m, {fx, fh, fz}, {0, 0, 1}, {1, 0, 0}, grassTop, 1.0f);
            // Sides down to each neighbour's height.
            struct N {
                int dx, dz;
            } ns[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (N n : ns) {
                int nh = SurfaceHeight(wx + n.dx, wz + n.dz);
                // Only the taller column draws the wall between two. With h = 9 and nh = 6, y runs
                // 6, 7, 8: soil twice, then grassSide at 8.
                for (int y = nh; y < h; ++y) {
                    float fy = static_cast<float>(y);
                    glm::vec2 uv = y == h - 1 ? grassSide : soil;
                    if (n.dx == 1) AddQuad(*m, {fx + 1, fy, fz}, {0, 1, 0}, {0, 0, 1}, uv, 0.8f);
                    if (n.dx == -1) AddQuad(*m, {fx, fy, fz}, {0, 0, 1}, {0, 1, 0}, uv, 0.8f);
                    if (n.dz == 1) AddQuad(*m, {fx, fy, fz + 1}, {1, 0, 0}, {0, 1, 0}, uv, 0.7f);
                    if (n.dz == -1) AddQuad(*m, {fx, fy, fz}, {0, 1, 0}, {1, 0, 0}, uv, 0.7f);
                }
            }
        }
    m->MarkChanged();
    m->RecalculateBounds();
    m->RecalculateNormals();
    return m;
}

} // namespace bench
