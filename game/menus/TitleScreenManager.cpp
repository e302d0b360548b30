#include "game/menus/TitleScreenManager.h"

TitleScreenManager* TitleScreenManager::Instance = nullptr;
bool TitleScreenManager::isSurvivalMode = false;
bool TitleScreenManager::IsresetSurvivalData = false;
