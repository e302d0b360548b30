#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A frame-rate label: the rate of the last frame, refreshed every `fpsUpdateTime` seconds.
class WorldStatsDisplay : public engine::Behaviour {
  public:
    WorldStatsDisplay();

    engine::Ref<engine::Text> statsText;
    float fpsUpdateTime = 0.25f;

    void Awake() override;
    const char* TypeName() const override { return "WorldStatsDisplay"; }

  private:
    void UpdateFPS();
};
