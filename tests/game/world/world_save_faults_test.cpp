// The world's save file when things go wrong: quitting before the world is made, a file that
// cannot be used, rejected files one after another, leftovers of interrupted saves, a save that
// fails at quit.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/player/PlayerIO.h"
#include "game/world/WorldDataFile.h"
#include "tests/game/world/WorldSceneFixture.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& p, std::string_view text) {
    std::ofstream(p, std::ios::binary) << text;
}

class WorldSaveFaultsTest : public WorldSceneFixture {
  protected:
    // A finished world saved by a game that ran to the end of its generation.
    std::vector<uint8_t> SaveAFinishedWorld() {
        World* w = LoadGame();
        RunFor(3.0);
        EXPECT_TRUE(w->GridComplete());
        w->TrySetBlock(3, 31, 3, 21);
        EXPECT_EQ(Quit(), 0);
        return Bytes("general.data");
    }
};

TEST_F(WorldSaveFaultsTest, QuittingWhileTheWorldIsMadeLeavesTheFileAsItWas) {
    // A fresh folder: nothing is written, whenever before the end of generation the game ends.
    for (double quitAt : {0.0, 1.0, 2.02, 2.1, 2.4}) {
        SCOPED_TRACE(quitAt);
        LogCapture log;
        World* w = Restart();
        RunFor(quitAt);
        EXPECT_FALSE(w->GridComplete());
        EXPECT_EQ(Quit(), 0);
        EXPECT_FALSE(fs::exists("general.data"));
        EXPECT_TRUE(log.Contains("still being made"));
    }
    // After a new-world request the file holds no grid; the new world replaces it only when made.
    WorldData request;
    request.gMode = GraphicsMode::Fancy;
    request.hotbar = std::make_shared<std::vector<uint8_t>>(PlayerIO::DefaultHotbar());
    ASSERT_TRUE(SaveWorldDataFile("general.data", request));
    const std::vector<uint8_t> before = Bytes("general.data");
    for (double quitAt : {1.0, 2.1}) {
        Restart();
        RunFor(quitAt);
        EXPECT_EQ(Quit(), 0);
        EXPECT_EQ(Bytes("general.data"), before) << quitAt;
    }
    World* w = Restart();
    RunFor(3.0);
    EXPECT_EQ(Quit(), 0);
    WorldDataLoadResult r = LoadWorldDataFile("general.data", {});
    ASSERT_EQ(r.status, SaveLoadStatus::Loaded);
    ASSERT_TRUE(r.data.map);
    EXPECT_EQ(r.data.map->cells, w->world->cells);
}

TEST_F(WorldSaveFaultsTest, ASavedWorldIsCompleteAtOnceAndSavedUnchanged) {
    const std::vector<uint8_t> saved = SaveAFinishedWorld();
    World* w = Restart();
    EXPECT_TRUE(w->GridComplete());
    EXPECT_EQ(Quit(), 0);
    EXPECT_EQ(Bytes("general.data"), saved);
}

// A file the system will not let us read is the player's world as far as anyone knows: the game
// plays a new world in memory and never writes over the file, and says so.
TEST_F(WorldSaveFaultsTest, ASaveFileThatCannotBeUsedIsNeverSavedOver) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a folder", [] { fs::create_directory("general.data"); }},
        {"a pipe", [] { ASSERT_EQ(mkfifo("general.data", 0644), 0); }},
        {"a symlink loop", [] { fs::create_symlink("general.data", "general.data"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("general.data");
        c.make();
        const fs::file_type type = fs::symlink_status("general.data").type();
        LogCapture log;
        World* w = Restart();
        EXPECT_FALSE(w->worldIsFromSaveFile);
        EXPECT_TRUE(w->IsInvoking("GenerateWorld"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        RunFor(3.0);
        ASSERT_TRUE(w->GridComplete());

        w->NewWorldGen(); // refused as well: it would write over the file
        Step();
        EXPECT_EQ(World::currentWorld, w);
        log.lines.clear();
        EXPECT_EQ(Quit(), 1);
        EXPECT_EQ(fs::symlink_status("general.data").type(), type);
        EXPECT_FALSE(fs::exists(fs::symlink_status("general.data.bad")));
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(fs::absolute("general.data").string()));
    }
}

TEST_F(WorldSaveFaultsTest, OnceTheUnusableFileIsMovedAwayTheWorldIsSaved) {
    fs::create_directory("general.data");
    World* w = LoadGame();
    RunFor(3.0);
    EXPECT_FALSE(w->SaveWorld());
    fs::rename("general.data", "moved-away");
    EXPECT_EQ(Quit(), 0);
    EXPECT_TRUE(fs::is_directory("moved-away"));
    WorldDataLoadResult r = LoadWorldDataFile("general.data", {});
    ASSERT_EQ(r.status, SaveLoadStatus::Loaded);
    EXPECT_EQ(r.data.map->cells, w->world->cells);
}

// Each rejected file is kept: a second rejection does not move the new world over the first.
TEST_F(WorldSaveFaultsTest, RejectedFilesAreAllKept) {
    Put("general.data", "the player's first world, damaged");
    World* w = LoadGame();
    EXPECT_FALSE(w->worldIsFromSaveFile);
    RunFor(3.0);
    EXPECT_EQ(Quit(), 0);
    EXPECT_EQ(LoadWorldDataFile("general.data", {}).status, SaveLoadStatus::Loaded);

    Put("general.data", "damaged again");
    Restart();
    EXPECT_EQ(Quit(), 0); // not made yet: nothing to write
    Put("general.data", "and once more");
    Restart();
    RunFor(3.0);
    EXPECT_EQ(Quit(), 0);

    auto text = [](const char* name) {
        std::vector<uint8_t> b = Bytes(name);
        return std::string(b.begin(), b.end());
    };
    EXPECT_EQ(text("general.data.bad"), "the player's first world, damaged");
    EXPECT_EQ(text("general.data.bad.1"), "damaged again");
    EXPECT_EQ(text("general.data.bad.2"), "and once more");
    EXPECT_EQ(LoadWorldDataFile("general.data", {}).status, SaveLoadStatus::Loaded);
}

TEST_F(WorldSaveFaultsTest, StartUpRemovesOnlyTheLeftoversOfInterruptedSaves) {
    const std::vector<uint8_t> saved = SaveAFinishedWorld();
    Put("general.data.tmp123456", "an interrupted save");
    Put("general.data.tmp7", "an older one");
    Put("general.data.tmpabc", "not our pattern");
    Put("general.data.tmp", "no number");
    Put("other.data.tmp123456", "another file's");
    Put("outside", "a file a link points to");
    fs::create_symlink("outside", "general.data.tmp999");
    fs::create_directory("general.data.tmp55");
    LogCapture log;
    World* w = Restart();
    EXPECT_TRUE(w->worldIsFromSaveFile);
    EXPECT_FALSE(fs::exists("general.data.tmp123456"));
    EXPECT_FALSE(fs::exists("general.data.tmp7"));
    for (const char* kept : {"general.data.tmpabc", "general.data.tmp", "other.data.tmp123456",
                             "outside", "general.data.tmp55"})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink("general.data.tmp999"));
    EXPECT_EQ(Bytes("general.data"), saved);
    EXPECT_TRUE(log.Contains("removed 2 temporary"));
}

TEST_F(WorldSaveFaultsTest, ASaveThatFailsAtQuitFailsTheRun) {
    const std::vector<uint8_t> saved = SaveAFinishedWorld();
    World* w = Restart();
    w->TrySetBlock(4, 31, 4, 22); // progress that cannot be saved

    // Files may not grow past 4 KiB, as on a full disk.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    const int code = Quit();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(code, 1);
    EXPECT_EQ(Bytes("general.data"), saved);
    EXPECT_TRUE(log.Contains("could not be saved at quit"));
    EXPECT_EQ(engine::Application::exitCode(), 0); // a new run starts clean
}

} // namespace
