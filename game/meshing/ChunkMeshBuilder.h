#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/blocks/GraphicsMode.h"
#include "game/meshing/CellCube.h"
#include "game/meshing/ColumnShade.h"
#include "game/meshing/QuadWriter.h"

class CellGrid;

namespace game {

// The work of a chunk rebuild that does not depend on the chunk object: the cell copy and the
// quads of every cell. It keeps the chunk's cells with a one-cell rim taken from the world at the
// same moment, so the see-through tests of the faces on the chunk's border need no call into the
// world, and it answers the shadow tests from a per-column table made for the rebuild.
//
// The quads are found first and written afterwards, so that every list grows once per rebuild
// and each quad is written straight into place.
class ChunkMeshBuilder {
  public:
    // Takes the cells of the chunk whose first cell is `origin` and whose edge is `size`, with
    // their rim, from the world, and puts the chunk's own cells into `map`.
    void CopyCells(const CellGrid& world, glm::ivec3 origin, int size, CellCube& map);

    // The quads of every non-air cell copied last, in the order y, then x, then z, appended to
    // `lists`: the faces of cubes toward see-through neighbours, four quads for every plant.
    void BuildQuads(const CellGrid& world, GraphicsMode mode, const FacePalette& palette,
                    QuadLists& lists);

  private:
    // A cell with something to draw: the cube faces that show (bit f for the f-th face of
    // CubeFaces()), or kPlant.
    struct Visible {
        uint16_t x, y, z;
        uint8_t block;
        uint8_t faces;
    };
    static constexpr uint8_t kPlant = 0x40;

    // Room for n values, left uninitialised; keeps the largest size asked for.
    template <class T> class Scratch {
      public:
        T* Get(size_t n) {
            if (n > capacity_) {
                data_ = std::make_unique_for_overwrite<T[]>(n);
                capacity_ = n;
            }
            return data_.get();
        }
        const T* data() const { return data_.get(); }

      private:
        std::unique_ptr<T[]> data_;
        size_t capacity_ = 0;
    };

    void FindVisible(GraphicsMode mode);

    glm::ivec3 origin_{0};
    int size_ = 0;
    std::vector<uint8_t> rimmed_; // (size + 2)^3 cells from origin - 1
    ColumnShade shade_;
    std::vector<Visible> visible_;
    size_t quads_ = 0, collisionQuads_ = 0;
    Scratch<glm::vec3> verts_, collVerts_;
    Scratch<glm::vec4> colors_;
    Scratch<glm::vec2> uv_;
    Scratch<uint32_t> tris_, collTris_;
};

} // namespace game
