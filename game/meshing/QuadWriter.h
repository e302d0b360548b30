#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/meshing/BlockShape.h"
#include "game/meshing/BlockTileUvs.h"
#include "game/meshing/QuadFace.h"

namespace game {

// The lists a chunk builds its two meshes from, borrowed for the length of one build.
struct QuadLists {
    std::vector<glm::vec3>& verts;
    std::vector<glm::vec4>& colors;
    std::vector<uint32_t>& tris;
    std::vector<glm::vec2>& uv;
    std::vector<glm::vec3>& collVerts;
    std::vector<uint32_t>& collTris;
};

// The chunk's seven configured colours in the order FaceColour counts them, plus the shade.
struct FacePalette {
    std::array<glm::vec4, 6> faces;
    glm::vec4 shade;

    // The shade darkens without clamping; alpha is always opaque.
    glm::vec4 ColourOf(QuadFace face, bool shaded) const {
        glm::vec4 c = faces[static_cast<size_t>(InfoOf(face).colour)];
        if (shaded) {
            c.x -= shade.x;
            c.y -= shade.y;
            c.z -= shade.z;
        }
        c.w = 1.0f;
        return c;
    }
};

// Appends one quad with corners start, start + offset1, start + offset2 and
// start + offset1 + offset2, as two triangles that share the normal cross(offset1, offset2).
// Cubes also go into the collision lists; plants do not.
inline void AppendQuad(QuadLists& l, QuadFace face, glm::vec3 start, glm::vec3 offset1,
                       glm::vec3 offset2, uint8_t block, glm::vec4 colour) {
    const uint32_t b = static_cast<uint32_t>(l.verts.size());
    const glm::vec3 p[4] = {start, start + offset1, start + offset2, start + offset1 + offset2};
    l.verts.insert(l.verts.end(), p, p + 4);
    if (block_shape::IsCube(block)) {
        const uint32_t c = static_cast<uint32_t>(l.collVerts.size());
        l.collVerts.insert(l.collVerts.end(), p, p + 4);
        const uint32_t ct[6] = {c, c + 1, c + 2, c + 3, c + 2, c + 1};
        l.collTris.insert(l.collTris.end(), ct, ct + 6);
    }
    const QuadFaceInfo& info = InfoOf(face);
    const tile_uvs::FaceUvs& tiles = tile_uvs::FaceUvsOf(block);
    const glm::vec2 tile = info.tile == FaceTile::Side  ? tiles.side
                           : info.tile == FaceTile::Top ? tiles.top
                                                        : tiles.bottom;
    const glm::vec2 uv[4] = {
        tile_uvs::CornerOf(tile, info.corners[0]), tile_uvs::CornerOf(tile, info.corners[1]),
        tile_uvs::CornerOf(tile, info.corners[2]), tile_uvs::CornerOf(tile, info.corners[3])};
    l.uv.insert(l.uv.end(), uv, uv + 4);
    l.colors.insert(l.colors.end(), 4, colour);
    const uint32_t t[6] = {b, b + 1, b + 2, b + 3, b + 2, b + 1};
    l.tris.insert(l.tris.end(), t, t + 6);
}

} // namespace game
