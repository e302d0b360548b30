#pragma once
#include "app/CommandLine.h"

// The start the desktop and the browser share, in this order, once the data folder is the
// working folder. Each program keeps its own half around it: the window or the page, the run
// loop, and how it tells the player about a bad option.

// The player's preferences and the game's scenes. Returns the index of the scene to start at
// (the first of the list unless `options.scene` names another), or -1 when `options.scene`
// names none.
int StartUp(const RunOptions& options);

// What the options ask of the first world: its seed, size, view distance, graphics mode and
// whether it is a survival game.
void ApplyLaunchOptions(const RunOptions& options);

// Opens the audio output (`silent`: none at all) and seeds the game's random numbers: last
// before the first scene, so the output runs from the start of the game and a new world
// without --seed gets a seed of its own.
void OpenAudioAndSeedRandom(bool silent);
