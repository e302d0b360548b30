/*
 * Builds the shared pieces of the menus as scene objects: each function creates an object under
 * its parent, gives it a RectTransform and an image or text, and returns the part a caller goes on
 * to use. The larger pieces are made of the smaller ones, so a card and a button both begin as a
 * rectangle and then get children of their own. CaptionOf relies on how MakeButton arranges those
 * children.
 */
#include "game/menus/MenuStyle.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/behaviours/UIScaleCorrection.h"

using namespace engine;

namespace menu_style {

SceneObject* MakeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    SceneObject* obj = scene.CreateObject(name);
    obj->AddComponent<Canvas>()->sortOrder = sortOrder;
    CanvasScaler* scaler = obj->AddComponent<CanvasScaler>();
    UIScaleCorrection* fix = obj->AddComponent<UIScaleCorrection>();
    // Its own scaler, not the first one it would find in a scene with several canvases.
    fix->canvas = scaler->ref<CanvasScaler>();
    return obj;
}

SceneObject* MakeRect(Scene& scene, SceneObject* parent, const std::string& name, glm::vec2 at,
                      glm::vec2 offset, glm::vec2 size, glm::vec4 colour) {
    SceneObject* obj = scene.CreateObject(name, &parent->transform());
    obj->AddComponent<RectTransform>()->Place(at, offset, size);
    obj->AddComponent<Image>()->color = colour;
    return obj;
}

SceneObject* MakeCover(Scene& scene, SceneObject* parent, const std::string& name,
                       glm::vec4 colour) {
    SceneObject* obj = scene.CreateObject(name, &parent->transform());
    obj->AddComponent<RectTransform>()->Stretch();
    obj->AddComponent<Image>()->color = colour;
    return obj;
}

SceneObject* MakeCard(Scene& scene, SceneObject* parent, const std::string& name, glm::vec2 size) {
    // The rim is 6 units larger each way and the body is stretched with a margin of 3, so the body
    // comes out at the size asked for: 400 x 300 gives a rim of 406 x 306 around a body of 400 x
    // 300. The rim is returned, so content put under the card becomes a sibling of the body.
    SceneObject* rim = MakeRect(scene, parent, name, {0.5f, 0.5f}, {0, 0}, size + 6.0f, kRim);
    SceneObject* body = scene.CreateObject(name + "Body", &rim->transform());
    body->AddComponent<RectTransform>()->Stretch(3.0f);
    body->AddComponent<Image>()->color = kPanel;
    return rim;
}

Text* MakeLabel(Scene& scene, SceneObject* parent, const std::string& name, const std::string& text,
                glm::vec2 at, glm::vec2 offset, glm::vec2 size, int fontSize, glm::vec4 colour,
                TextAnchor alignment) {
    auto make = [&](const std::string& n, glm::vec2 off, glm::vec4 c) {
        SceneObject* obj = scene.CreateObject(n, &parent->transform());
        obj->AddComponent<RectTransform>()->Place(at, off, size);
        Text* t = obj->AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->alignment = alignment;
        t->color = c;
        return t;
    };
    // The shadow moves with the font size but by at least 2 units: size 50 gives 3, size 20 would
    // give 1.2 and gets 2.
    const float drop = std::max(2.0f, static_cast<float>(fontSize) * 0.06f);
    // Made first, so it comes before the front text among the parent's children. Its opacity is
    // scaled by the label's own, so a half transparent label gets a shadow of 0.275. It is a text
    // object of its own, and the caller receives only the front one.
    make(name + "Shadow", offset + glm::vec2(drop, -drop), glm::vec4(0, 0, 0, 0.55f * colour.w));
    return make(name, offset, colour);
}

Button* MakeButton(Scene& scene, SceneObject* parent, const std::string& name,
                   const std::string& caption, glm::vec2 at, glm::vec2 offset,
                   std::function<void()> onClick, glm::vec2 size) {
    SceneObject* obj = MakeRect(scene, parent, name, at, offset, size, kButton);
    Button* b = obj->AddComponent<Button>();
    b->pressedTint = {0.62f, 0.80f, 0.60f, 1.0f};
    // An empty function is not added as a listener, so a caller may pass none and connect the
    // button later.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    // A green edge along the bottom gives the button its face.
    SceneObject* edge = scene.CreateObject(name + "Edge", &obj->transform());
    edge->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 0}, {size.x, 6.0f});
    Image* edgeImage = edge->AddComponent<Image>();
    edgeImage->color = kAccent;
    // The edge is decoration: it takes no pointer hits, so it does not stand between a press and
    // the button.
    edgeImage->raycastTarget = false;
    SceneObject* label = scene.CreateObject(name + "Caption", &obj->transform());
    label->AddComponent<RectTransform>()->Stretch();
    Text* t = label->AddComponent<Text>();
    t->text = caption;
    // Full-height buttons use the standard font. Lower ones take 42% of their height, cut to a
    // whole number, but not less than the smallest readable size: a height of 90 gives 37, and 70
    // gives 29, raised to 34.
    t->fontSize = size.y >= kButtonSize.y
                      ? kButtonFont
                      : std::max(kSmallestFont, static_cast<int>(size.y * 0.42f));
    t->alignment = TextAnchor::MiddleCenter;
    t->color = kButtonText;
    return b;
}

// Looks at direct children only and takes the first with a Text. In a button from MakeButton the
// edge comes first but carries just an image, so the caption is found. Returns null when no child
// has a text.
Text* CaptionOf(Button& button) {
    for (Transform* child : button.transform().children())
        if (Text* t = child->sceneObject().GetComponent<Text>()) return t;
    return nullptr;
}

} // namespace menu_style
