#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

// Keeps the user interface the same size relative to the screen's short side: the scale factor
// of the scene's canvas scaler is that side in pixels over `dividend`.
class UIScaleCorrection : public engine::Behaviour {
  public:
    // Found when the object is created, unless the scene names one.
    engine::Ref<engine::CanvasScaler> canvas;
    float dividend = 1000.0f;

    void Awake() override;
    void Update() override;
    const char* TypeName() const override { return "UIScaleCorrection"; }

  private:
    bool warned_ = false;
};
