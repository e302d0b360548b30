#pragma once
#include "app/CommandLine.h"

// The exit code of a run refused because another game holds its data folder.
constexpr int kExitFolderInUse = 4;

// Runs the game with the given options until it quits; returns the process exit code.
int RunGame(const RunOptions& options);
