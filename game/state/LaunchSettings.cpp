/*
 * Hands out the settings held in GameState, so GameState::Reset clears them too.
 */
#include "game/state/LaunchSettings.h"

#include "game/state/GameState.h"

LaunchSettings& LaunchSettings::Get() {
    return GameState::launch;
}
