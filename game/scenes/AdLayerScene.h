#pragma once

namespace engine {
class Scene;
}

// The ad layer of the start scene: the low-memory check, the ad facade and SDK wrapper, the
// interstitial overlay and the privacy-consent panel, configured from the ad settings. The
// facade and the overlay start switched off and only the low-memory check switches them on, so
// it always runs first, whatever else the scene holds.
void BuildAdLayer(engine::Scene& scene);

// The same layer put into a scene other than the start scene before it is loaded (a run that
// starts in another scene with `--ads`); the parts that outlive scene loads stay.
void BuildAdLayerBeforeFirstScene(engine::Scene& scene);
