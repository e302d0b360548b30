#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Text.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
} // namespace engine

// The look every menu shares: dark translucent panels with a light rim, pale buttons that darken
// while held, and white text with a soft shadow. Sizes are in canvas units for a screen whose
// short side is 1000 units; the canvas's UIScaleCorrection turns them into pixels on any screen.
namespace menu_style {

inline constexpr glm::vec4 kPanel{0.08f, 0.10f, 0.14f, 0.86f};
inline constexpr glm::vec4 kRim{0.85f, 0.90f, 1.0f, 0.35f};
inline constexpr glm::vec4 kButton{0.93f, 0.95f, 0.98f, 1.0f};
inline constexpr glm::vec4 kButtonText{0.10f, 0.12f, 0.16f, 1.0f};
inline constexpr glm::vec4 kAccent{0.36f, 0.72f, 0.32f, 1.0f}; // the grass green of the title
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
// A thumb's target: 124 units are 46 CSS pixels on a phone whose short side is 375, and 24 between
// two buttons are 9; text at 34 units and more is 12.75 pixels or more there.
inline constexpr glm::vec2 kButtonSize{460.0f, 124.0f};
inline constexpr float kButtonGap = 24.0f;
inline constexpr int kButtonFont = 36;
inline constexpr int kSmallestFont = 34;

// A canvas drawn over the 3D scene, scaled by the screen's short side.
engine::SceneObject* MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder);

// A plain rectangle anchored at `at` of its parent (pivot at the same point).
engine::SceneObject* MakeRect(engine::Scene& scene, engine::SceneObject* parent,
                              const std::string& name, glm::vec2 at, glm::vec2 offset,
                              glm::vec2 size, glm::vec4 colour);

// A rectangle filling its parent: a screen-wide shade or a loading panel.
engine::SceneObject* MakeCover(engine::Scene& scene, engine::SceneObject* parent,
                               const std::string& name, glm::vec4 colour);

// A card: a panel with a rim, for a page of buttons.
engine::SceneObject* MakeCard(engine::Scene& scene, engine::SceneObject* parent,
                              const std::string& name, glm::vec2 size);

// A text with a shadow one unit down and right; returns the front text.
engine::Text* MakeLabel(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                        const std::string& text, glm::vec2 at, glm::vec2 offset, glm::vec2 size,
                        int fontSize, glm::vec4 colour = glm::vec4(1.0f),
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A button with its caption; `onClick` runs when it is pressed and released over it.
engine::Button* MakeButton(engine::Scene& scene, engine::SceneObject* parent,
                           const std::string& name, const std::string& caption, glm::vec2 at,
                           glm::vec2 offset, std::function<void()> onClick,
                           glm::vec2 size = kButtonSize);
// The caption of a button made by MakeButton.
engine::Text* CaptionOf(engine::Button& button);

} // namespace menu_style
