#pragma once
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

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

// Keeps the hand in the lower right of the view on any window shape: the view's width shrinks
// with the aspect ratio on a phone held upright, so the hand moves in and shrinks with it.
class HandFraming : public engine::Behaviour {
  public:
    glm::vec3 landscapePosition{0.0f};
    float landscapeScale = 1.0f;
    float referenceAspect = 16.0f / 9.0f;

    void LateUpdate() override;
    const char* TypeName() const override { return "HandFraming"; }
};

engine::SceneObject* BuildAxeHand(engine::Scene& scene, engine::Transform& camera);

std::shared_ptr<engine::AnimationClip> AxeSwingClip();
std::shared_ptr<engine::AnimationClip> HandRestClip();

} // namespace game
