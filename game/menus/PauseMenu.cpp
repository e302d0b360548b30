#include "game/menus/PauseMenu.h"

PauseMenu* PauseMenu::pauseMenu = nullptr;
