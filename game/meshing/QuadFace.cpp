/*
 * Holds the tables describing cube and plant quads, and matches a quad's edges back to its kind.
 * CubeFaces and PlantQuads supply the geometry, RecogniseQuad turns two edge offsets into a
 * QuadFace, and InfoOf uses that value to look up tile, corners, colour and shadow cell. The
 * offsets tested in RecogniseQuad must therefore agree with those in the shape tables.
 */
#include "game/meshing/QuadFace.h"

#include "game/meshing/BlockShape.h"

namespace game {
namespace {

using tile_uvs::Corner;

// Indexed by QuadFace, so the entries must keep the enum's order. The shadow cell counts from the
// quad's start, not from its block: Right starts at (1, 1, 0), and adding (0, -1, 0) gives (1, 0,
// 0), the cell that face looks into.
const std::array<QuadFaceInfo, 8> kInfo = {{
    {FaceTile::Side,
     {Corner::LR, Corner::LL, Corner::UR, Corner::UL},
     FaceColour::Front,
     glm::ivec3(0, 0, 1)},
    {FaceTile::Side,
     {Corner::LR, Corner::LL, Corner::UR, Corner::UL},
     FaceColour::Back,
     glm::ivec3(-1, 0, 0)},
    {FaceTile::Side,
     {Corner::UR, Corner::LR, Corner::UL, Corner::LL},
     FaceColour::Right,
     glm::ivec3(0, -1, 0)},
    {FaceTile::Side,
     {Corner::LL, Corner::UL, Corner::LR, Corner::UR},
     FaceColour::Left,
     glm::ivec3(-1, 0, 0)},
    {FaceTile::Bottom,
     {Corner::UL, Corner::UR, Corner::LL, Corner::LR},
     FaceColour::Down,
     std::nullopt},
    {FaceTile::Top,
     {Corner::UL, Corner::UR, Corner::LL, Corner::LR},
     FaceColour::Up,
     glm::ivec3(0, 0, 0)},
    {FaceTile::Side,
     {Corner::LR, Corner::LL, Corner::UR, Corner::UL},
     FaceColour::Up,
     glm::ivec3(0, 0, 0)},
    {FaceTile::Side,
     {Corner::LL, Corner::UL, Corner::LR, Corner::UR},
     FaceColour::Up,
     glm::ivec3(0, 0, 0)},
}};

bool Same(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

} // namespace

const QuadFaceInfo& InfoOf(QuadFace face) {
    return kInfo[static_cast<size_t>(face)];
}

QuadFace RecogniseQuad(glm::vec3 o1, glm::vec3 o2, uint8_t block) {
    if (block_shape::IsCrossedQuad(block))
        return Same(o1, {1, 0, -1}) || Same(o1, {-1, 0, -1}) ? QuadFace::PlantAcrossFirst
                                                             : QuadFace::PlantUprightFirst;
    // Both offsets are needed: Front and Top share the first, (1, 0, 0), as Back and Bottom share
    // (-1, 0, 0).
    if (Same(o1, {1, 0, 0}) && Same(o2, {0, 1, 0})) return QuadFace::Front;
    if (Same(o1, {-1, 0, 0}) && Same(o2, {0, 1, 0})) return QuadFace::Back;
    if (Same(o1, {0, -1, 0}) && Same(o2, {0, 0, -1})) return QuadFace::Right;
    if (Same(o1, {0, 1, 0}) && Same(o2, {0, 0, -1})) return QuadFace::Left;
    if (Same(o1, {-1, 0, 0}) && Same(o2, {0, 0, -1})) return QuadFace::Bottom;
    // A cube pair that matched nothing above also ends up here.
    return QuadFace::Top;
}

// The order of the two offsets matters: their cross product must point towards the neighbour, or
// the face turns inwards.
const std::array<CubeFace, 6>& CubeFaces() {
    static const std::array<CubeFace, 6> faces = {{
        {{QuadFace::Bottom, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}}, {0, -1, 0}},
        {{QuadFace::Top, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {0, 1, 0}},
        {{QuadFace::Left, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {-1, 0, 0}},
        {{QuadFace::Right, {1, 1, 0}, {0, -1, 0}, {0, 0, -1}}, {1, 0, 0}},
        {{QuadFace::Back, {1, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {0, 0, -1}},
        {{QuadFace::Front, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
    }};
    return faces;
}

// Swapping the two offsets of a plane reverses its normal, which gives the second side.
const std::array<QuadShape, 4>& PlantQuads() {
    static const std::array<QuadShape, 4> quads = {{
        {QuadFace::PlantUprightFirst, {0, 0, 0}, {0, 1, 0}, {1, 0, -1}},
        {QuadFace::PlantAcrossFirst, {0, 0, 0}, {1, 0, -1}, {0, 1, 0}},
        {QuadFace::PlantUprightFirst, {1, 0, 0}, {0, 1, 0}, {-1, 0, -1}},
        {QuadFace::PlantAcrossFirst, {1, 0, 0}, {-1, 0, -1}, {0, 1, 0}},
    }};
    return quads;
}

} // namespace game
