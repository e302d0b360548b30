#pragma once
#include <memory>

#include "engine/anim/AnimationClip.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

// The first-person hand holding an axe, in the lower right of the view: an object "Hand" below
// `camera` whose part "Arm" (with the axe in its fist) is posed by an animator with the states
// "Idle" (the default; the resting pose) and "AxeAnimation" (one chop, kAxeSwingSeconds long).
// The animator starts disabled; a swing enables it.
constexpr float kAxeSwingSeconds = 0.3f;

engine::SceneObject* BuildAxeHand(engine::Scene& scene, engine::Transform& camera);

std::shared_ptr<engine::AnimationClip> AxeSwingClip();
std::shared_ptr<engine::AnimationClip> HandRestClip();

} // namespace game
