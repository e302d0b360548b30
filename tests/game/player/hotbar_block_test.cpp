#include <gtest/gtest.h>

#include "game/player/PlayerIO.h"

namespace {

TEST(SetHotbarBlockTest, SelectsAHeldBlockOrWritesIntoTheCurrentSlot) {
    const struct {
        int slot, block;
        int wantSlot;
        std::vector<uint8_t> want;
    } cases[] = {
        {3, 13, 1, {5, 13, 14, 15, 5, 23, 24, 1, 2}}, // held: its slot is selected
        {0, 5, 0, {5, 13, 14, 15, 5, 23, 24, 1, 2}},  // held twice: the lowest slot
        {6, 5, 0, {5, 13, 14, 15, 5, 23, 24, 1, 2}},
        {3, 7, 3, {5, 13, 14, 7, 5, 23, 24, 1, 2}},  // new: replaces the current slot's block
        {8, 0, 7, {5, 13, 14, 15, 5, 23, 24, 1, 2}}, // air is taken as block 1, which is held
    };
    for (const auto& c : cases) {
        PlayerIO io;
        io.currentSlot = c.slot;
        io.SetHotbarBlock(c.block);
        EXPECT_EQ(io.currentSlot, c.wantSlot) << c.block;
        EXPECT_EQ(*io.hotbarBlocks, c.want) << c.block;
    }
}

} // namespace
