// The built game against what an attack on it found: ad settings that are no file or no
// settings, a second game on the same data folder, a reader of its output that has gone, and a
// pillar built under the player's own feet.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/world/WorldDataFile.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json Json(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

int LinesWith(const std::string& text, const std::string& what) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.find(what) != std::string::npos;
    return n;
}

// A small game scene that is through its generation and standing on the ground at 6 s.
std::vector<std::string> GameArgs(const fs::path& data, const std::string& seconds = "6") {
    return {"--headless",
            "--scene",
            "main",
            "--world-width",
            "2",
            "--world-height",
            "2",
            "--seed",
            "5",
            "--seconds",
            seconds,
            "--data-dir",
            data.string(),
            "--report",
            (data / "report.json").string()};
}

TEST(HostileInputsRunTest, AdSettingsThatAreNoFileOrTooBigStartWithTheDefaults) {
    TempDir dir;
    for (const char* kind : {"folder", "fifo", "100 MB"}) {
        SCOPED_TRACE(kind);
        const fs::path data = dir / (std::string("data-") + kind);
        fs::create_directories(data);
        const fs::path ads = data / "ads.json";
        if (kind == std::string("folder")) {
            fs::create_directory(ads);
        } else if (kind == std::string("fifo")) {
            ASSERT_EQ(::mkfifo(ads.c_str(), 0600), 0);
        } else {
            std::ofstream(ads) << "{\"appKey\": \"";
            fs::resize_file(ads, 100u << 20); // sparse: the size is what counts
        }
        const fs::path log = data / "game.log";
        // The splash's scene holds the ad layer, which reads the file.
        GameEnd end = RunGame({{"--headless", "--frames", "30", "--data-dir", data.string(),
                                "--report", (data / "report.json").string()},
                               log},
                              20s);
        ASSERT_FALSE(end.timedOut) << "the start hung";
        EXPECT_TRUE(end.exited && end.code == 0) << Text(log);
        EXPECT_EQ(LinesWith(Text(log), "ads.json"), 1) << Text(log);
        EXPECT_EQ(Json(data / "report.json")["frames"], 30);
        EXPECT_EQ(Json(data / "report.json")["logCounts"]["error"], 0);
    }
}

TEST(HostileInputsRunTest, ASecondGameOnALockedFolderSaysSoAndTouchesNothing) {
    TempDir dir;
    const fs::path log = dir / "first.log";
    // A line in its log says when its world is made (and so will be saved at quit).
    std::ofstream(dir / "marker.txt") << "8 call WorldIsMade Now\n";
    std::vector<std::string> args = GameArgs(dir.path(), "100000");
    args.insert(args.end(), {"--script", (dir / "marker.txt").string()});
    GameProcess first({args, log});
    for (int i = 0; i < 6000 && Text(log).find("WorldIsMade") == std::string::npos; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_NE(Text(log).find("WorldIsMade"), std::string::npos) << Text(log);
    ASSERT_EQ(Text(dir / "blockvale.lock"), std::to_string(first.pid()) + "\n");
    // As if the first game were in the middle of its save.
    const fs::path temporary = dir / "general.data.tmp123456";
    std::ofstream(temporary) << "half a save";

    const fs::path secondLog = dir / "second.log";
    GameEnd second = RunGame(
        {{"--headless", "--scene", "main", "--seconds", "6", "--data-dir", dir.path().string()},
         secondLog},
        30s);
    EXPECT_TRUE(second.exited) << second.signal;
    EXPECT_EQ(second.code, 4) << Text(secondLog);
    const std::string said = Text(secondLog);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(
        said.find("in use by another running game (process " + std::to_string(first.pid()) + ")"),
        std::string::npos)
        << said;
    EXPECT_EQ(Text(temporary), "half a save");

    ASSERT_TRUE(first.Running());
    first.Signal(SIGTERM);
    GameEnd end = first.Wait(60s);
    EXPECT_TRUE(end.exited && end.code == 0) << Text(log);
    EXPECT_EQ(LoadWorldDataFile(dir / "general.data", {}).status, SaveLoadStatus::Loaded);

    // Once the first has gone, the folder is free again.
    GameEnd third = RunGame({GameArgs(dir.path()), dir / "third.log"}, 60s);
    EXPECT_TRUE(third.exited && third.code == 0) << Text(dir / "third.log");
}

TEST(HostileInputsRunTest, AReaderOfTheOutputThatHasGoneDoesNotCostTheSave) {
    TempDir dir;
    GameStart start{GameArgs(dir.path())};
    start.deadPipe = true;
    GameEnd end = RunGame(start, 60s);
    EXPECT_EQ(end.signal, 0) << "killed by SIGPIPE before it saved";
    EXPECT_TRUE(end.exited && end.code == 0);
    EXPECT_EQ(LoadWorldDataFile(dir / "general.data", {}).status, SaveLoadStatus::Loaded);
    EXPECT_EQ(Json(dir / "report.json")["worldInitialized"], true);
}

TEST(HostileInputsRunTest, APillarBuiltUnderTheRunningPlayerNeverShutsItIn) {
    TempDir dir;
    const std::string script =
        std::string(BLOCKVALE_SOURCE_DIR) + "/tests/app/scripts/pillar-seed8.txt";
    const fs::path log = dir / "game.log";
    GameEnd end = RunGame(
        {{"--headless", "--scene", "main", "--seed", "8", "--seconds", "15", "--script", script,
          "--data-dir", dir.path().string(), "--report", (dir / "report.json").string()},
         log},
        120s);
    ASSERT_TRUE(end.exited && end.code == 0) << Text(log);
    const nlohmann::json report = Json(dir / "report.json");
    EXPECT_EQ(report["playerWatch"]["framesInsideSolid"], 0) << Text(log);
}

} // namespace
