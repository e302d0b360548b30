#pragma once
#include <cstdint>

#include <glm/glm.hpp>

class CellGrid;

namespace game {

// Copies the cube of world cells from `min` to min + edge - 1 on each axis into `out`
// (edge^3 cells, x outermost, z innermost), exactly as CellGrid::GetBlock answers for each cell,
// also where the cube reaches past the world's sides, floor or top.
void CopyWorldCells(const CellGrid& world, glm::ivec3 min, int edge, uint8_t* out);

} // namespace game
