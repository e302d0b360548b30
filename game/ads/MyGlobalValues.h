#pragma once
#include <cstdint>
#include <string>

#include "game/state/GameState.h"

namespace QuillonPkg {

// Values shared by the whole run. Only `isLowRam` changes after start-up; the two links are
// settings of the build (the ad settings file may replace them).
class MyGlobalValues {
  public:
    static std::string& rewardType;
    static int32_t& selectedLvl;
    static int32_t& adCounter;
    static bool& oneTime;
    static bool& hideBanner;
    static int64_t& divider;
    static bool& isLowRam;
    static int32_t& lvlId;
    static std::string& moregamesLink;
    static std::string& ppLink;

    static constexpr const char* kDefaultMoreGamesLink = GlobalValuesState::kDefaultMoreGamesLink;
    static constexpr const char* kDefaultPrivacyPolicyLink =
        GlobalValuesState::kDefaultPrivacyPolicyLink;
};

} // namespace QuillonPkg
