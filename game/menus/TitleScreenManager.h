#pragma once
#include "engine/core/Behaviour.h"

// The title screen. Its two flags outlive scene loads: they carry the chosen game mode into the
// game scene.
class TitleScreenManager : public engine::Behaviour {
  public:
    static TitleScreenManager* Instance;
    static bool isSurvivalMode;
    static bool IsresetSurvivalData;
    const char* TypeName() const override { return "TitleScreenManager"; }
};
