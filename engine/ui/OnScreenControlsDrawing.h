#pragma once

namespace engine {

class Scene;
class UiDrawList;

// Draws the scene's installed on-screen controls: the stick's ring and knob where the thumb
// landed (a faint ring at rest), and each visible button with its name, darker while held.
void DrawOnScreenControls(const Scene& scene, UiDrawList& out);

} // namespace engine
