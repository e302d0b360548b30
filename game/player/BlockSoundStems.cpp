/*
 * Lists block sound stems, once per block id and once as a fixed set of names.
 */
#include "game/player/BlockSoundStems.h"

#include "game/blocks/Blocks.h"

std::vector<std::string> BlockSoundStems() {
    std::vector<std::string> stems;
    // Id 0 is skipped, so id 3 is found at index 2.
    for (int id = 1; id <= game::blocks::kLastTiled; ++id)
        stems.emplace_back(game::blocks::Of(static_cast<uint8_t>(id)).soundStem);
    return stems;
}

const std::vector<std::string>& SoundStemNames() {
    static const std::vector<std::string> names = {"stone",  "grass", "wood", "sand",
                                                   "gravel", "glass", "cloth"};
    return names;
}
