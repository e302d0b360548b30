/*
 * Binds each shared value to its field in `GameState::globalValues`. These are references, not
 * copies: a write through either name is seen through the other, so whatever resets the state
 * resets these values too.
 */
#include "game/ads/MyGlobalValues.h"

#include "game/state/GameState.h"

namespace QuillonPkg {

std::string& MyGlobalValues::rewardType = GameState::globalValues.rewardType;
int32_t& MyGlobalValues::selectedLvl = GameState::globalValues.selectedLvl;
int32_t& MyGlobalValues::adCounter = GameState::globalValues.adCounter;
bool& MyGlobalValues::oneTime = GameState::globalValues.oneTime;
bool& MyGlobalValues::hideBanner = GameState::globalValues.hideBanner;
int64_t& MyGlobalValues::divider = GameState::globalValues.divider;
bool& MyGlobalValues::isLowRam = GameState::globalValues.isLowRam;
int32_t& MyGlobalValues::lvlId = GameState::globalValues.lvlId;
std::string& MyGlobalValues::moregamesLink = GameState::globalValues.moregamesLink;
std::string& MyGlobalValues::ppLink = GameState::globalValues.ppLink;

} // namespace QuillonPkg
