/*
 * Builds user-interface objects from code: each helper creates an object or adds a component, sets
 * its fields and returns a plain pointer so the caller can go on configuring it. Canvases are
 * created without a parent while elements take a parent transform, so a tree is built from the top
 * down.
 */
#include "engine/ui/UiElements.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SceneObject* CreateCanvas(Scene& scene, std::string name, int sortOrder) {
    SceneObject* o = scene.CreateObject(std::move(name));
    o->AddComponent<Canvas>()->sortOrder = sortOrder;
    o->AddComponent<CanvasScaler>();
    return o;
}

SceneObject* CreateElement(Scene& scene, std::string name, Transform& parent, glm::vec2 at,
                           glm::vec2 offset, glm::vec2 size) {
    SceneObject* o = scene.CreateObject(std::move(name), &parent);
    o->AddComponent<RectTransform>()->Place(at, offset, size);
    return o;
}

SceneObject* CreateStretched(Scene& scene, std::string name, Transform& parent, float inset) {
    SceneObject* o = scene.CreateObject(std::move(name), &parent);
    o->AddComponent<RectTransform>()->Stretch(inset);
    return o;
}

Image* AddImage(SceneObject& o, glm::vec4 colour, std::shared_ptr<Sprite> sprite) {
    Image* img = o.AddComponent<Image>();
    img->color = colour;
    img->sprite = std::move(sprite);
    return img;
}

Text* AddText(SceneObject& o, std::string text, int fontSize, glm::vec4 colour,
              TextAnchor alignment) {
    // Text's constructor turns raycastTarget off, so a label does not take the press meant for a
    // button beneath it.
    Text* t = o.AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = colour;
    t->alignment = alignment;
    return t;
}

} // namespace engine
