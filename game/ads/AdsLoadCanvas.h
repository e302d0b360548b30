#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace QuillonPkg {

// The full-screen overlay shown around each interstitial. Its canvas starts switched off.
class AdsLoadCanvas : public engine::Behaviour {
  public:
    static engine::Ref<AdsLoadCanvas>& Instance;

    void Awake() override;
    void Start() override;
    void ShowCanvas(bool status);
    bool canvasShown() const;
    const char* TypeName() const override { return "AdsLoadCanvas"; }

  private:
    engine::Ref<engine::Canvas> _canvas;
};

} // namespace QuillonPkg
