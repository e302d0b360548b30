/*
 * Defines the storage for the run's shared values and resets each group by assigning it a freshly
 * built one. The start values are therefore written once, as the member initialisers in the
 * headers, and are not repeated here.
 */
#include "game/state/GameState.h"

#include "engine/core/EngineState.h"

PlayerControllerState GameState::player;
TitleScreenState GameState::titleScreen;
PauseMenuState GameState::pauseMenu;
WorldState GameState::world;
StartClockState GameState::startClock;
SoundState GameState::sound;
CreatureState GameState::creatures;
PlayerWatchState GameState::playerWatch;
AdState GameState::ads;
GlobalValuesState GameState::globalValues;
LaunchSettings GameState::launch;

void GameState::Reset() {
    engine::EngineState::Reset();
    player = {};
    titleScreen = {};
    pauseMenu = {};
    world = {};
    startClock = {};
    sound = {};
    creatures = {};
    playerWatch = {};
    ads = {};
    globalValues = {};
    launch = {};
}
