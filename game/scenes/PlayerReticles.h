#pragma once

namespace engine {
class Scene;
}
class PlayerIO;

// The player's two aiming helpers in the world: the break reticle, a thin dark frame around the
// targeted cell, and the placement probe, an invisible trigger a little smaller than a cell that
// tells whether the player stands where a new block would go.
void AddPlayerReticles(engine::Scene& scene, PlayerIO& io);
