// The game killed outright (SIGKILL: no handler runs) at random moments, many of them inside the
// quit-time save: what it leaves must always be a save that loads, or none, and never a file that
// the next start would reject. Seeded, so a failing trial can be run again.
#include <chrono>
#include <poll.h>
#include <random>
#include <sys/inotify.h>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "game/world/WorldDataFile.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kSeed = 20261230;
constexpr int kTrials = 60;

std::vector<std::string> Args(const fs::path& data, int worldSeed) {
    // 8 x 4 chunks: a 1 MiB save, long enough in writing and flushing to be hit inside.
    return {"--headless",
            "--scene",
            "main",
            "--world-width",
            "8",
            "--world-height",
            "4",
            "--seed",
            std::to_string(worldSeed),
            "--seconds",
            "3",
            "--data-dir",
            data.string()};
}

bool IsTemporary(const std::string& name) {
    return name.rfind("general.data.tmp", 0) == 0;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
}

// What the next start would make of the folder: no set-aside file, and a save that loads or none.
void ExpectALoadableSaveOrNone(const fs::path& data, int trial) {
    for (const std::string& name : Names(data))
        EXPECT_EQ(name.find(".bad"), std::string::npos) << "trial " << trial << ": " << name;
    const fs::path save = data / "general.data";
    if (!fs::exists(save)) return;
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = engine::ReadWholeFile(save, &error);
    ASSERT_TRUE(bytes) << "trial " << trial << ": " << error;
    std::string why;
    std::optional<WorldData> d = DeserializeWorldData(*bytes, {}, &why);
    ASSERT_TRUE(d) << "trial " << trial << ": " << why;
    EXPECT_TRUE(d->map) << "trial " << trial << ": the save holds no world";
}

// Waits until the game creates the temporary of its save; false when the game ended first.
bool WaitForTheSave(GameProcess& game, int watch) {
    const auto deadline = Clock::now() + 30s;
    alignas(inotify_event) char buf[4096];
    while (Clock::now() < deadline) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 1) > 0) {
            ssize_t n = read(watch, buf, sizeof buf);
            for (ssize_t at = 0; at < n;) {
                auto* ev = reinterpret_cast<inotify_event*>(buf + at);
                if (ev->len > 0 && IsTemporary(ev->name)) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            }
        }
        if (!game.Running()) return false;
    }
    return false;
}

TEST(KillDuringSaveTest, AKilledGameLeavesALoadableSaveOrNone) {
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::mt19937 rng(kSeed);

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, data.c_str(), IN_CREATE), 0);

    // A clean run: the first save, how long a whole run takes here and how long its save lasts
    // (from the temporary's creation to the end of the process).
    const auto cleanStart = Clock::now();
    GameProcess first({Args(data, 11)});
    ASSERT_TRUE(WaitForTheSave(first, watch));
    const auto saveStart = Clock::now();
    GameEnd clean = first.Wait(60s);
    const auto cleanEnd = Clock::now();
    ASSERT_TRUE(clean.exited && clean.code == 0);
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    const auto runTime = duration_cast<microseconds>(cleanEnd - cleanStart).count();
    const auto saveTime = duration_cast<microseconds>(cleanEnd - saveStart).count();
    RecordProperty("runMicroseconds", static_cast<int>(runTime));
    RecordProperty("saveMicroseconds", static_cast<int>(saveTime));
    ExpectALoadableSaveOrNone(data, -1);

    int insideSave = 0; // kills that left the save's temporary behind: before its rename
    int ranToTheEnd = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        // Now and then a fresh folder, so kills also meet the first save of a new world.
        if (rng() % 4 == 0) fs::remove(data / "general.data");
        const int worldSeed = static_cast<int>(rng() % 100000);
        const bool aimAtTheSave = rng() % 2 == 0;
        // Aimed kills spread over the save and a little past it, the others over a whole run.
        const auto delay = microseconds(
            rng() % static_cast<uint32_t>((aimAtTheSave ? saveTime * 3 / 2 : runTime) + 1));
        for (char drain[4096]; read(watch, drain, sizeof drain) > 0;) {
        }
        GameProcess game({Args(data, worldSeed)});
        if (aimAtTheSave) {
            if (WaitForTheSave(game, watch)) {
                const auto until = Clock::now() + delay;
                while (Clock::now() < until) {
                }
                game.Signal(SIGKILL);
            }
        } else {
            std::this_thread::sleep_for(delay);
            game.Signal(SIGKILL);
        }
        GameEnd end = game.Wait(60s);
        ASSERT_FALSE(end.timedOut) << "trial " << trial;
        ranToTheEnd += end.exited;
        for (const std::string& name : Names(data)) insideSave += IsTemporary(name);
        ExpectALoadableSaveOrNone(data, trial);
        if (HasFatalFailure()) return;
    }
    // On a loaded machine every drawn delay may fall past the save; kills at the very moment its
    // temporary appears make sure some trials do reach into it.
    for (int extra = 0; insideSave == 0 && extra < 10; ++extra) {
        for (char drain[4096]; read(watch, drain, sizeof drain) > 0;) {
        }
        GameProcess game({Args(data, 11)});
        if (WaitForTheSave(game, watch)) game.Signal(SIGKILL);
        GameEnd end = game.Wait(60s);
        ASSERT_FALSE(end.timedOut) << "extra trial " << extra;
        for (const std::string& name : Names(data)) insideSave += IsTemporary(name);
        ExpectALoadableSaveOrNone(data, kTrials + extra);
        if (HasFatalFailure()) return;
    }
    close(watch);
    RecordProperty("killsInsideTheSave", insideSave);
    RecordProperty("runsNotKilled", ranToTheEnd);
    // The trials did reach into the save itself, not only around it.
    EXPECT_GT(insideSave, 0);

    // A run to the end: it clears what the kills left and saves a world that loads.
    GameEnd last = RunGame({Args(data, 12)}, 60s);
    EXPECT_TRUE(last.exited && last.code == 0);
    for (const std::string& name : Names(data)) EXPECT_FALSE(IsTemporary(name)) << name;
    ASSERT_TRUE(fs::exists(data / "general.data"));
    ExpectALoadableSaveOrNone(data, kTrials);
}

} // namespace
