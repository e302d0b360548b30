#pragma once
#include <cstdint>

#include "game/terrain/DensityMask.h"
#include "game/terrain/TerrainGrid.h"

namespace engine {
class Random;
}

namespace game {

// The four stages that turn an empty grid into a new world, in the order the world runs them:
// ShapeTerrain, SpawnOres, DigCaves, PlantVegetation. Each is a plain function of the grid and the
// seed; the world owns the loading texts and the scheduling between them.
//
// `threads` splits the grid by x over that many workers (0 = every CPU this process may use, 1 =
// the calling thread only). The result is bit-identical for every thread count.
//
// An invalid grid (null cells, extents <= 0) or a mask of the wrong size is logged and the stage
// does nothing.

// Writes every cell from the seed's noise: ground, rock and the second biome's ground by density,
// the bedrock floor, and bedrock in the outer walls where the terrain is dense. Sets `dense` to
// "density > 0.4" per cell (resizing it to the grid). Returns the density of the last cell shaped,
// (width - 1, height - 1, width - 1); 0 for an invalid grid.
float ShapeTerrain(const TerrainGrid& grid, int32_t seed, DensityMask& dense, int32_t threads = 0);

// Places the seven ore kinds. A rule only touches a cell whose own shaping density was above 0.4
// (from `dense`) and never replaces bedrock; among the rules that hold, the last in order wins.
void SpawnOres(const TerrainGrid& grid, int32_t seed, const DensityMask& dense,
               int32_t threads = 0);

// Empties every cell except bedrock where the cave noise reaches 0.8.
void DigCaves(const TerrainGrid& grid, int32_t seed, int32_t threads = 0);

// Trees, then grass and small plants. It draws from `random` column by column and cell by cell
// on the calling thread, so the same generator state gives the same vegetation; only the search
// for the grass cells is split over `threads`.
void PlantVegetation(const TerrainGrid& grid, int32_t seed, engine::Random& random,
                     int32_t threads = 0);

// The shaping density of one cell of a world `height` cells tall, as ShapeTerrain computes it.
float TerrainDensity(int32_t seed, int32_t height, int32_t x, int32_t y, int32_t z);

} // namespace game
