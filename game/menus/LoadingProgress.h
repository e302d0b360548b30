#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The loading screen's bar: each stage the world names moves it on to that stage's share, and
// between stages it creeps on towards the next one, so a long stage still shows that the game
// works; full once the player stands in the world. It never goes back.
class LoadingProgress : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> fill; // a filled image; its fill amount is the bar

    void Update() override;
    const char* TypeName() const override { return "LoadingProgress"; }

    // The share of the way a stage of that name stands at (the wait before the first is 0).
    static float StageShare(std::string_view stage);

  private:
    float shown_ = 0.0f;
};
