#include "game/player/BlockSoundStems.h"

#include <array>

namespace {

// Soil and gravel crunch alike; leaves, hay and plants rustle like grass; snow and wool are soft.
constexpr std::array<const char*, 35> kStems = {
    "gravel", // 1 soil
    "grass",  // 2 grass
    "stone",  // 3 stone
    "stone",  // 4 bedrock
    "stone",  // 5 cobblestone
    "sand",   // 6 sand
    "gravel", // 7 gravel
    "stone",  // 8 to 12 ores
    "stone",  "stone", "stone", "stone",
    "wood",  // 13 log
    "grass", // 14 leaves
    "wood",  // 15 planks
    "cloth", // 16 to 20 wool
    "cloth",  "cloth", "cloth", "cloth",
    "wood",  // 21 bookshelf
    "stone", // 22 stone bricks
    "glass", // 23 glass
    "stone", // 24 bricks
    "cloth", // 25 snow
    "stone", // 26 mossy cobblestone
    "grass", // 27 hay
    "stone", // 28 obsidian
    "grass", // 29 to 35 plants
    "grass",  "grass", "grass", "grass", "grass", "grass",
};

} // namespace

std::vector<std::string> BlockSoundStems() {
    return {kStems.begin(), kStems.end()};
}

const std::vector<std::string>& SoundStemNames() {
    static const std::vector<std::string> names = {"stone",  "grass", "wood", "sand",
                                                   "gravel", "glass", "cloth"};
    return names;
}
