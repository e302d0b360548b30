#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace QuillonPkg {

// The privacy-consent panel: shown at every start until the user accepts. Opening the policy
// hides it for this run only.
class PrivacyPolicy : public engine::Behaviour {
  public:
    engine::Ref<engine::Canvas> panelCanvas;

    PrivacyPolicy();
    void Start() override;
    void Accept();
    void PP();
    const char* TypeName() const override { return "PrivacyPolicy"; }
};

} // namespace QuillonPkg
