// The world's four generation stages as delayed calls: each shows its loading text, runs its pass
// over the whole grid in one call, then schedules the next.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Timings.h"
#include "game/terrain/TerrainStages.h"
#include "game/world/World.h"

using engine::Timings;

namespace {

game::TerrainGrid GridOf(World& w) {
    game::TerrainGrid g;
    if (w.world && !w.world->cells.empty()) {
        g.cells = w.world->cells.data();
        g.width = w.world->width;
        g.height = w.world->height;
    }
    return g;
}

} // namespace

void World::GenerateWorld() {
    if (worldIsFromSaveFile) {
        SetLoadingText("Loading World");
        Invoke("GenerateStartChunks", StartDelay(1.0f));
        return;
    }
    SetLoadingText("Generating World");
    {
        Timings::Scope t("GenerateWorld");
        curNoise = game::ShapeTerrain(GridOf(*this), s, denseCells_, generationThreads);
        GridRewritten();
    }
    Invoke("SpawnOres", StartDelay(0.05f));
}

void World::SpawnOres() {
    SetLoadingText("Spawning Ores");
    {
        Timings::Scope t("SpawnOres");
        game::TerrainGrid g = GridOf(*this);
        // Each ore rule asks for the density shaping found in that very cell; without the mask
        // (a grid shaped elsewhere) the densities are worked out again.
        if (!denseCells_.Fits(g)) {
            engine::Log::Warning("World: no shaping densities for the ore pass; recomputing them");
            std::vector<uint8_t> scratch(g.CellCount());
            game::TerrainGrid tmp{scratch.data(), g.width, g.height};
            game::ShapeTerrain(tmp, s, denseCells_, generationThreads);
        }
        game::SpawnOres(g, s, denseCells_, generationThreads);
        GridRewritten();
    }
    denseCells_ = game::DensityMask(); // the mask is only needed by this pass
    Invoke("GenerateCaves", StartDelay(0.25f));
}

void World::GenerateCaves() {
    SetLoadingText("Digging");
    {
        Timings::Scope t("GenerateCaves");
        game::DigCaves(GridOf(*this), s, generationThreads);
        GridRewritten();
    }
    Invoke("Plant", StartDelay(0.25f));
}

void World::Plant() {
    SetLoadingText("Planting");
    {
        Timings::Scope t("Plant");
        game::PlantVegetation(GridOf(*this), s, engine::Random::Game(), generationThreads);
        GridRewritten();
    }
    save_.MarkGridComplete();
    Invoke("GenerateStartChunks", StartDelay(1.0f));
}
