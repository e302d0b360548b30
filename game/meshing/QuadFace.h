#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "game/meshing/BlockTileUvs.h"

namespace game {

// The kinds of quad a chunk mesh is made of, and what each one takes from the atlas, the colour
// set and the shadow test.
enum class QuadFace : uint8_t {
    Front,  // +z side
    Back,   // -z side
    Right,  // +x side
    Left,   // -x side
    Bottom, // -y
    Top,    // +y
    // Plant quads: both are upright; they differ in which offset runs along the diagonal.
    PlantAcrossFirst,  // first offset along the diagonal
    PlantUprightFirst, // first offset straight up
};

enum class FaceTile : uint8_t { Side, Top, Bottom };
enum class FaceColour : uint8_t { Up, Down, Right, Left, Front, Back };

struct QuadFaceInfo {
    FaceTile tile;
    std::array<tile_uvs::Corner, 4> corners; // at p0, p1, p2, p3
    FaceColour colour;
    // The cell whose column decides the shadow, relative to the quad's start cell; none for
    // bottoms, which are never in shadow.
    std::optional<glm::ivec3> shadowCell;
};

const QuadFaceInfo& InfoOf(QuadFace face);

// Which kind a quad is, from its two edge offsets and the block it belongs to.
QuadFace RecogniseQuad(glm::vec3 offset1, glm::vec3 offset2, uint8_t block);

// A quad a block is built from: its start corner relative to the block's cell and its two edges.
struct QuadShape {
    QuadFace face;
    glm::vec3 start;
    glm::vec3 offset1;
    glm::vec3 offset2;
};

// The six faces of a cube in build order, each with the neighbour that must be see-through for
// the face to exist.
struct CubeFace {
    QuadShape quad;
    glm::ivec3 neighbour;
};
const std::array<CubeFace, 6>& CubeFaces();

// The four quads of a plant, in build order: each diagonal plane once from either side.
const std::array<QuadShape, 4>& PlantQuads();

} // namespace game
