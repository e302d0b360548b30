#include "game/player/PlayerController.h"

PlayerController* PlayerController::instance = nullptr;
