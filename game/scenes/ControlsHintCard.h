#pragma once

namespace engine {
class Scene;
}

// The first-run controls card of the game scene (ControlsHint), on a canvas of its own over the
// display and under the menus, on the left between the pause button and the stick. Only its button
// takes touches.
void BuildControlsHintCard(engine::Scene& scene);
