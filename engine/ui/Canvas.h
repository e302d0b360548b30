#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Scene;

// The root of a screen-space user interface: everything below its object is drawn over the 3D
// scene while the canvas is enabled and its object active. Canvases with a higher sort order
// are drawn later (on top) and take pointers first. Sizes below it are in canvas units: screen
// pixels divided by the scale factor of a CanvasScaler on the same object (1 without one).
class Canvas : public Component {
  public:
    int sortOrder = 0;

    float scaleFactor() const;
    // The whole screen in pixels.
    static UiRect ScreenRect();
    // The enabled canvases of the scene, in drawing order (lowest sort order first; equal sort
    // orders in the order they were enabled).
    static std::vector<Canvas*> Active(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "Canvas"; }
};

// Scales a canvas: one canvas unit is `scaleFactor` screen pixels (kept above zero).
class CanvasScaler : public Component {
  public:
    float scaleFactor = 1.0f;
    const char* TypeName() const override { return "CanvasScaler"; }
};

} // namespace engine
