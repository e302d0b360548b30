// The built game and its save file under faults: files it cannot use, saves that fail at quit,
// quitting early, signals, and the seed of a fresh start.
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/world/WorldDataFile.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(const fs::path& p) {
    std::vector<uint8_t> b = Bytes(p);
    return {b.begin(), b.end()};
}

nlohmann::json Json(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

// A small game scene that is through its generation and standing on the ground at 6 s.
std::vector<std::string> GameArgs(const fs::path& data, double seconds = 6.0) {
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
            std::to_string(seconds),
            "--data-dir",
            data.string(),
            "--report",
            (data / "report.json").string()};
}

bool CanDropToNobody() {
    if (geteuid() != 0) return true; // chmod is enough
    GameEnd end = RunGame({{"--help"}, "/dev/null", -1, true}, 20s);
    return end.exited && end.code == 0;
}

class SaveFaultsTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::permissions(dir.path(), fs::perms::all); // an unprivileged run must work in it
    }
    fs::path Save() const { return dir / "general.data"; }
    fs::path Log() const { return dir / "game.log"; }
    GameEnd Play(GameStart start) {
        if (start.args.empty()) start.args = GameArgs(dir.path());
        start.output = Log();
        return RunGame(start, 60s);
    }
    // A finished world in the save file, from a clean run.
    std::vector<uint8_t> MakeASave() {
        GameEnd end = Play({});
        EXPECT_TRUE(end.exited && end.code == 0) << Text(Log());
        EXPECT_EQ(LoadWorldDataFile(Save(), {}).status, SaveLoadStatus::Loaded);
        return Bytes(Save());
    }

    TempDir dir;
};

// A save file the game cannot use never stops its start: a pipe would block the open for ever.
// The new world is played and, since it may not replace the file, the run fails at quit.
TEST_F(SaveFaultsTest, ASaveFileThatCannotBeUsedLeavesStartUpRunning) {
    struct Case {
        const char* what;
        std::function<void()> make;
        bool unprivileged;
    };
    const std::vector<Case> cases = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(Save().c_str(), 0644), 0); }, false},
        {"a folder", [&] { fs::create_directory(Save()); }, false},
        {"a symlink loop", [&] { fs::create_symlink(Save(), Save()); }, false},
        {"a device", [&] { fs::create_symlink("/dev/zero", Save()); }, false},
        // Root reads anything: the game then runs as an unprivileged user.
        {"a file it may not read",
         [&] {
             std::ofstream(Save()) << "the player's world";
             fs::permissions(Save(), fs::perms::none);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.unprivileged && !CanDropToNobody()) {
            ADD_FAILURE() << "cannot run the game as an unprivileged user";
            continue;
        }
        fs::remove_all(Save());
        fs::remove(Log());
        c.make();
        const fs::file_type type = fs::symlink_status(Save()).type();
        const auto start = std::chrono::steady_clock::now();
        GameEnd end = Play({GameArgs(dir.path()), {}, -1, c.unprivileged});
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_FALSE(end.timedOut) << "start-up hung";
        // A hang guard, not a measurement: the run takes a fraction of a second.
        EXPECT_LT(took, 30s);
        EXPECT_TRUE(end.exited);
        EXPECT_EQ(end.code, 1) << Text(Log());
        nlohmann::json r = Json(dir / "report.json");
        EXPECT_EQ(r["worldInitialized"], true) << r.dump();
        EXPECT_EQ(r["world"]["fromSaveFile"], false);
        EXPECT_EQ(fs::symlink_status(Save()).type(), type);
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "general.data.bad")));
        if (c.unprivileged) {
            fs::permissions(Save(), fs::perms::owner_read);
            EXPECT_EQ(Text(Save()), "the player's world");
        }
        EXPECT_NE(Text(Log()).find(fs::absolute(Save()).string()), std::string::npos);
    }
}

TEST_F(SaveFaultsTest, ASaveThatFailsAtQuitFailsTheRunAndKeepsTheOldSave) {
    const std::vector<uint8_t> saved = MakeASave();
    // A full disk: no file may grow past 4 KiB.
    GameEnd end = Play({{}, {}, 4096, false});
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 1) << Text(Log());
    EXPECT_EQ(Bytes(Save()), saved);

    // A folder the game may not write in.
    if (!CanDropToNobody()) GTEST_SKIP() << "cannot run the game as an unprivileged user";
    fs::remove(Log());
    fs::remove(dir / "report.json");
    fs::permissions(dir.path(), geteuid() == 0 ? fs::perms::owner_all | fs::perms::group_read |
                                                     fs::perms::group_exec |
                                                     fs::perms::others_read | fs::perms::others_exec
                                               : fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> args = GameArgs(dir.path());
    args.resize(args.size() - 2); // no report: it could not be written either
    end = Play({args, {}, -1, true});
    fs::permissions(dir.path(), fs::perms::all);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 1) << Text(Log());
    EXPECT_EQ(Bytes(Save()), saved);
}

TEST_F(SaveFaultsTest, ASaveThatCannotBeMadeAtAllFailsTheRun) {
    std::vector<std::string> args = GameArgs("/proc/self");
    args.resize(args.size() - 2);
    GameEnd end = Play({args, {}, -1, false});
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 1) << Text(Log());
}

TEST_F(SaveFaultsTest, QuittingAtOneSecondLeavesTheSaveAsItWas) {
    // With the classic start the world is still being made at one second.
    std::ofstream(dir.path() / "preferences.json") << "{\"QuickStart\": 0}";
    // A fresh folder gets no save at all.
    GameEnd end = Play({GameArgs(dir.path(), 1.0)});
    EXPECT_EQ(end.code, 0) << Text(Log());
    EXPECT_FALSE(fs::exists(Save()));
    // A new-world request in the file (a record without a grid) stays as it is.
    WorldData request;
    request.gMode = GraphicsMode::Insane;
    ASSERT_TRUE(SaveWorldDataFile(Save(), request));
    const std::vector<uint8_t> before = Bytes(Save());
    end = Play({GameArgs(dir.path(), 1.0)});
    EXPECT_EQ(end.code, 0) << Text(Log());
    EXPECT_EQ(Bytes(Save()), before);
    // So does a finished world.
    const std::vector<uint8_t> saved = MakeASave();
    end = Play({GameArgs(dir.path(), 1.0)});
    EXPECT_EQ(end.code, 0) << Text(Log());
    EXPECT_EQ(Bytes(Save()), saved);
}

// SIGHUP comes when the terminal that runs the game is closed.
TEST_F(SaveFaultsTest, QuitSignalsSaveTheWorld) {
    for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        fs::remove(Save());
        std::vector<std::string> args = GameArgs(dir.path());
        args.erase(args.begin() + 9, args.begin() + 11); // no --seconds: it runs until told
        // Headless frames take no wall time to speak of: half a second is usually minutes of game
        // time. On a loaded machine the world may still be being made, and then the quit rightly
        // saves nothing, so try again with a longer wait.
        bool saved = false;
        for (auto wait : {500ms, 2000ms, 8000ms}) {
            GameProcess game({args, Log(), -1, false});
            std::this_thread::sleep_for(wait);
            ASSERT_TRUE(game.Running()) << Text(Log());
            game.Signal(sig);
            GameEnd end = game.Wait(60s);
            ASSERT_FALSE(end.timedOut);
            EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
            EXPECT_EQ(end.code, 0) << Text(Log());
            if (LoadWorldDataFile(Save(), {}).status == SaveLoadStatus::Loaded) {
                saved = true;
                break;
            }
            ASSERT_NE(Text(Log()).find("still being made"), std::string::npos) << Text(Log());
        }
        EXPECT_TRUE(saved) << Text(Log());
    }
}

TEST_F(SaveFaultsTest, FreshStartsWithoutASeedDrawTheirOwn) {
    auto seedOf = [&](std::vector<std::string> args) {
        fs::remove_all(dir / "data");
        args.insert(args.end(),
                    {"--headless", "--scene", "main", "--world-width", "2", "--world-height", "2",
                     "--frames", "1", "--data-dir", (dir / "data").string(), "--report",
                     (dir / "report.json").string()});
        EXPECT_EQ(Play({args}).code, 0) << Text(Log());
        return Json(dir / "report.json")["world"]["seed"].get<int>();
    };
    const int a = seedOf({}), b = seedOf({}), c = seedOf({});
    // Three equal draws out of 100 000 would not be chance.
    EXPECT_FALSE(a == b && b == c) << a;
    for (int s : {a, b, c}) {
        EXPECT_GE(s, 0);
        EXPECT_LT(s, 100000);
    }
    EXPECT_EQ(seedOf({"--seed", "4321"}), 4321);
    EXPECT_EQ(seedOf({"--seed", "4321"}), 4321);
}

} // namespace
