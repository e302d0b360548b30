#pragma once
#include <string>
#include <vector>

// The sound-clip stem of every block, at index id - 1 (ids 1 to the last with tiles): the game's
// clips are named stem + "1" to stem + "4".
std::vector<std::string> BlockSoundStems();

// Each stem once, in a fixed order.
const std::vector<std::string>& SoundStemNames();
