/*
 * Answers a graphic's place through LaidOutRect and its scale from the nearest canvas on or above
 * its object, or 1 without one.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiRect Graphic::screenRect() const {
    return LaidOutRect(sceneObject());
}

float Graphic::canvasScale() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const Canvas* c = t->sceneObject().GetComponent<Canvas>()) return c->scaleFactor();
    return 1.0f;
}

} // namespace engine
