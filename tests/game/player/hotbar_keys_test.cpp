/*
 * Presses number keys and checks that key k selects slot k - 1, that 0 changes nothing, and that
 * the wheel continues from there.
 */
#include <string>

#include "tests/game/player/PlayerHandFixture.h"

namespace {

class HotbarKeysTest : public PlayerHandScene {};

TEST_F(HotbarKeysTest, NumberKeysSelectTheirSlotWithoutCountingTowardsAnAd) {
    Build();
    links.adFacade = true;
    for (int k : {9, 1, 5, 5, 3}) {
        Key(std::to_string(k).c_str());
        EXPECT_EQ(io->currentSlot, k - 1) << "key " << k;
    }
    Key("0");
    EXPECT_EQ(io->currentSlot, 2) << "0 is no slot";
    // Read before the wheel moves, since a wheel step would count.
    EXPECT_EQ(io->adCounter(), 0);
    EXPECT_EQ(links.interstitials, 0);
    Wheel(1);
    EXPECT_EQ(io->currentSlot, 3) << "the wheel goes on from the key's slot";
}

} // namespace
