#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Once the screen has been touched, moves the hotbar (and what stands with it) left of the touch
// buttons along the right edge when the screen is too narrow for both side by side; a keyboard
// player keeps it in the middle.
class HotbarClearance : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SceneObject>> elements; // moved together, by x
    float width = 0.0f;                                     // of the hotbar, in units
    static constexpr float kGap = 30.0f;

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "HotbarClearance"; }

    // How far left (units, 0 or less) a bar of `width` centred on a screen `screenWidth` units
    // wide must move to keep kGap from a cluster `clusterWidth` wide at the right edge, never
    // beyond kGap from the left edge.
    static float ShiftFor(float screenWidth, float width, float clusterWidth);

  private:
    std::vector<float> baseX_;
};
