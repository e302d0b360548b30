#include "game/player/PlayerIO.h"

void PlayerIO::SetHotbarBlock(int block) {
    if (block == 0) block = 1;
    std::vector<uint8_t>& bar = *hotbarBlocks;
    for (size_t i = 0; i < bar.size(); ++i)
        if (bar[i] == block) {
            currentSlot = static_cast<int32_t>(i);
            return;
        }
    if (currentSlot >= 0 && static_cast<size_t>(currentSlot) < bar.size())
        bar[static_cast<size_t>(currentSlot)] = static_cast<uint8_t>(block);
}
