/*
 * Works out screen rectangles by recursing from an object up to its canvas, then placing each
 * RectTransform inside the rectangle its parent got on the way back down. An object without a
 * RectTransform passes its parent's rectangle on unchanged. Offsets are kept in the transform's
 * local position, not in a field of their own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The canvas an element belongs to: the nearest one above it (or on its own object).
const Canvas* CanvasOf(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const Canvas* c = t->sceneObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

} // namespace

UiRect LaidOutRect(const SceneObject& o) {
    // The canvas's own object spans the screen, whatever rectangle it carries.
    if (o.GetComponent<Canvas>()) return Canvas::ScreenRect();
    const Transform* pt = o.transform().parent();
    const UiRect parent = pt ? LaidOutRect(pt->sceneObject()) : Canvas::ScreenRect();
    const RectTransform* rt = o.GetComponent<RectTransform>();
    return rt ? rt->RectIn(parent, rt->canvasScale()) : parent;
}

glm::vec2 RectTransform::offset() const {
    return glm::vec2(transform().localPosition);
}

void RectTransform::SetOffset(glm::vec2 o) {
    // x and y are set one by one so that the local z keeps its value.
    transform().localPosition.x = o.x;
    transform().localPosition.y = o.y;
}

void RectTransform::Place(glm::vec2 at, glm::vec2 o, glm::vec2 s) {
    anchorMin = anchorMax = pivot = at;
    size = s;
    SetOffset(o);
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // With the anchors apart, size is added to the span between them, so -2 * inset takes one
    // inset off each side.
    size = glm::vec2(-2.0f * inset);
    SetOffset({0.0f, 0.0f});
}

float RectTransform::canvasScale() const {
    const Canvas* c = CanvasOf(sceneObject());
    return c ? c->scaleFactor() : 1.0f;
}

UiRect RectTransform::screenRect() const {
    return LaidOutRect(sceneObject());
}

// Along x, with a parent from 0 to 1000, anchors and pivot at 0.5, size 200, no offset, k = 2 and
// local scale 1: sz = 400 and ref = 500, so the element spans 300 to 700.
UiRect RectTransform::RectIn(const UiRect& parent, float k) const {
    const glm::vec2 boxMin = parent.min + anchorMin * parent.size;
    const glm::vec2 boxMax = parent.min + anchorMax * parent.size;
    const glm::vec2 scale(transform().localScale);
    const glm::vec2 sz = ((boxMax - boxMin) + size * k) * scale;
    const glm::vec2 ref = boxMin + (boxMax - boxMin) * pivot + offset() * k;
    // An axis whose size comes out negative is reported as 0, and UiDrawList::Add drops such a
    // quad.
    return UiRect{ref - pivot * sz, glm::max(sz, glm::vec2(0.0f))};
}

} // namespace engine
