#pragma once
#include "app/CommandLine.h"

// Runs the game with the given options until it quits; returns the process exit code.
int RunGame(const RunOptions& options);
