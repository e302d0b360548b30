#pragma once
#include "engine/core/Behaviour.h"

namespace TesmarPkg {

// A splash that moves on to the scene "Menu" five seconds after its object is created. Of use
// only in a build that has a scene of that name.
class Splash : public engine::Behaviour {
  public:
    static constexpr float kDelay = 5.0f;

    Splash();
    void Awake() override { Invoke("MoveToMenu", kDelay); }
    void MoveToMenu();
    const char* TypeName() const override { return "TesmarPkg.Splash"; }
};

} // namespace TesmarPkg
