/*
 * Checks layer name lookup, naming and mask building.
 */
#include "engine/physics/LayerMask.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

TEST(LayerMaskNames, BuiltInNamesStayAndUserNamesAreUnique) {
    // Names are global, so they are reset here and again at the end.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    LogCapture log;
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Water"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Creatures"));
    EXPECT_FALSE(LayerMask::SetLayerName(10, "Creatures"));
    // Layer 9 and layer 0 give 512 + 1 = 513; the unknown name adds no bit but logs the fourth
    // warning.
    EXPECT_EQ(LayerMask::GetMask({"Creatures", "Default", "Nowhere"}), (1u << 9) | 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_EQ(LayerMask::LayerToName(9), "Creatures");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    LayerMask::ResetNames();
}

} // namespace
