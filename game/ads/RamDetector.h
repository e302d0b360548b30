#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillonPkg {

// Switches the whole ad layer off on devices with little memory: it decides, when its object
// is created, whether the facade's object and the overlay's object are switched on. The scene
// keeps both switched off until then, so no part of the ad layer starts before this check.
class RamDetector : public engine::Behaviour {
  public:
    static constexpr int kLowRamLimitMB = 2048;
    // The device's memory in megabytes (tests put a device of their own here).
    static std::function<int()> systemMemoryMB;

    engine::Ref<engine::SceneObject> pkgManager;
    engine::Ref<engine::SceneObject> adsLoadCanvas;

    void Awake() override;
    const char* TypeName() const override { return "RamDetector"; }
};

} // namespace QuillonPkg
