#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "game/world/WorldDataFile.h"
#include "tests/support/TempDir.h"

namespace {

// The game scene of a small seeded world, played for 20 s from a script, then saved at quit.
WorldData PlayAndLoadSave(const TempDir& dir, const std::string& name, const std::string& script) {
    const auto data = dir / (name + "-data");
    const auto scriptFile = dir / (name + ".txt");
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string(BLOCKVALE_BINARY) +
                            " --headless --scene main --seed 7 --world-width 8 --world-height 8"
                            " --seconds 20 --data-dir " +
                            data.string() + " --script " + scriptFile.string() + " >" +
                            (dir / (name + ".log")).string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    WorldDataLoadResult r = LoadWorldDataFile(data / "general.data", WorldDataLimits{});
    EXPECT_EQ(r.status, SaveLoadStatus::Loaded) << r.reason;
    return r.data;
}

struct CellChange {
    int x, y, z;
    uint8_t before, after;
};

std::vector<CellChange> Differences(const BlockGrid& a, const BlockGrid& b) {
    std::vector<CellChange> out;
    for (int x = 0; x < a.width; ++x)
        for (int y = 0; y < a.height; ++y)
            for (int z = 0; z < a.depth; ++z) {
                const size_t i = a.Index(x, y, z);
                if (a.cells[i] != b.cells[i]) out.push_back({x, y, z, a.cells[i], b.cells[i]});
            }
    return out;
}

// Once the player stands on the ground: turn a little right and look 45 degrees down, so the
// targeted block lies ahead of the player's feet rather than under them.
constexpr const char* kLook = "8 mouse move 30 -320\n";
constexpr const char* kBreak = "9 mouse down 0\n9.1 mouse up 0\n";
constexpr const char* kPlace = "11 mouse down 1\n11.1 mouse up 1\n";

TEST(BlockInteractionRunTest, OneLeftClickRemovesOneBlockAndARightClickPutsTheHotbarBlockBack) {
    TempDir dir;
    const WorldData untouched = PlayAndLoadSave(dir, "look", kLook);
    const WorldData broken = PlayAndLoadSave(dir, "break", std::string(kLook) + kBreak);
    const WorldData placed = PlayAndLoadSave(dir, "place", std::string(kLook) + kBreak + kPlace);
    ASSERT_TRUE(untouched.map && broken.map && placed.map);

    const std::vector<CellChange> removed = Differences(*untouched.map, *broken.map);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_NE(removed[0].before, 0);
    EXPECT_EQ(removed[0].after, 0);

    ASSERT_TRUE(placed.hotbar);
    const uint8_t selected = placed.hotbar->at(static_cast<size_t>(placed.curHotbarSlot));
    // The hotbar block differs from the broken one, so the saved grid tells them apart.
    ASSERT_NE(selected, removed[0].before);
    const std::vector<CellChange> put = Differences(*untouched.map, *placed.map);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(glm::ivec3(put[0].x, put[0].y, put[0].z),
              glm::ivec3(removed[0].x, removed[0].y, removed[0].z));
    EXPECT_EQ(put[0].after, selected);
}

} // namespace
