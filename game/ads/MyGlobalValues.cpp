#include "game/ads/MyGlobalValues.h"

namespace QuillonPkg {

std::string MyGlobalValues::rewardType = "doublecoins";
int32_t MyGlobalValues::selectedLvl = 1;
int32_t MyGlobalValues::adCounter = 0;
bool MyGlobalValues::oneTime = false;
bool MyGlobalValues::hideBanner = false;
int64_t MyGlobalValues::divider = 0;
bool MyGlobalValues::isLowRam = false;
int32_t MyGlobalValues::lvlId = 0;
std::string MyGlobalValues::moregamesLink = MyGlobalValues::kDefaultMoreGamesLink;
std::string MyGlobalValues::ppLink = MyGlobalValues::kDefaultPrivacyPolicyLink;

} // namespace QuillonPkg
