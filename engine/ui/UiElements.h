#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

// Shorthands for scene builders that lay out a user interface.

// A root object with a canvas of that sort order and a canvas scaler.
SceneObject* CreateCanvas(Scene& scene, std::string name, int sortOrder = 0);
// An element anchored at `at` of its parent (pivot at the same point), offset and sized in
// canvas units.
SceneObject* CreateElement(Scene& scene, std::string name, Transform& parent, glm::vec2 at,
                           glm::vec2 offset, glm::vec2 size);
// An element filling its parent less `inset` canvas units on each side.
SceneObject* CreateStretched(Scene& scene, std::string name, Transform& parent, float inset = 0.0f);
Image* AddImage(SceneObject& o, glm::vec4 colour, std::shared_ptr<Sprite> sprite = {});
Text* AddText(SceneObject& o, std::string text, int fontSize, glm::vec4 colour,
              TextAnchor alignment = TextAnchor::MiddleCenter);

} // namespace engine
