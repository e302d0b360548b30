/*
 * Names the three graphics detail levels, each with a fixed integer value.
 */
#pragma once
#include <cstdint>

enum class GraphicsMode : int32_t { Fast = 0, Fancy = 1, Insane = 2 };
