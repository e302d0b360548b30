// A headless game run in survival mode puts creatures into the world; one in normal mode never
// does.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

nlohmann::json RunGame(const TempDir& dir, const std::string& mode) {
    const std::string report = (dir / ("report" + mode + ".json")).string();
    const std::string cmd = std::string(BLOCKVALE_BINARY) +
                            " --headless --scene main --seed 7 --world-width 8 --world-height 8"
                            " --seconds 14 --data-dir " +
                            (dir / ("data" + mode)).string() + " --report " + report + " " + mode +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(SurvivalRunTest, CreaturesComeOnlyInSurvivalMode) {
    TempDir dir;
    const nlohmann::json survival = RunGame(dir, "--survival");
    ASSERT_TRUE(survival.contains("creatures")) << survival.dump();
    // The spawner is switched on 10 s in; by 14 s it has placed some around the player.
    EXPECT_GT(survival["creatures"]["spawned"].get<int>(), 0);
    EXPECT_GT(survival["creatures"]["alive"].get<int>(), 0);
    EXPECT_EQ(survival["logCounts"]["error"].get<int>(), 0);

    const nlohmann::json normal = RunGame(dir, "");
    ASSERT_TRUE(normal.contains("creatures")) << normal.dump();
    EXPECT_EQ(normal["creatures"]["spawned"].get<int>(), 0);
    EXPECT_EQ(normal["creatures"]["alive"].get<int>(), 0);
}

} // namespace
