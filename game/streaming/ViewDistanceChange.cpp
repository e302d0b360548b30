// Changing how far the world streams around the player while it plays.
#include "engine/render/RenderSettings.h"
#include "game/assets/DaySky.h"
#include "game/world/World.h"

void World::SetViewDistance(float chunks) {
    if (!(chunks > 0.0f)) return;
    viewDistance = chunks;
    engine::RenderSettings::fogDensity = game::DaySky().FogDensity(viewDistance * 16.0f);
    // The next frame looks around the player again as if it had crossed into another chunk, so
    // a longer view fills in at once; chunks already made beyond a shorter one stay, as they do
    // behind a walking player.
    lastPlayerChunkPos = kNoChunkYet;
}
