// Half an hour of survival play by a seeded random-input bot, headless at the fixed frame time:
// digging, building, flying, the hotbar, the inventory, the pause menu and graphics modes, and
// leaving for the title and coming back, with the game's own watch on the player and its memory.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/PlayRun.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
// Every frame costs many times more under the sanitizers: three minutes in two sessions, with one
// trip to the title between them (about 35 s of wall time).
constexpr double kGameSeconds = 180.0;
constexpr double kSessionMin = 50.0, kSessionMax = 70.0;
#else
constexpr double kGameSeconds = 1800.0;
constexpr double kSessionMin = 150.0, kSessionMax = 400.0;
#endif
constexpr unsigned kBotSeed = 20;
constexpr unsigned kWorldSeed = 11;

struct SoakSeeds {
    unsigned bot = kBotSeed;
    unsigned world = kWorldSeed;
};

// BLOCKVALE_SOAK_SEEDS="BOT" or "BOT,WORLD" plays other seeds than the fixed ones (the bot's
// input, and the world's from 0 to 99999), so a run can look for faults the usual ones miss.
std::optional<SoakSeeds> SeedsFromEnvironment(std::string* why) {
    SoakSeeds seeds;
    const char* value = std::getenv("BLOCKVALE_SOAK_SEEDS");
    if (!value || !*value) return seeds;
    std::istringstream in(value);
    char comma = 0;
    long long bot = -1, world = kWorldSeed;
    in >> bot;
    if (in && in.peek() == ',') in >> comma >> world;
    if (!in || !in.eof() || bot < 0 || bot > UINT32_MAX || world < 0 || world > 99999) {
        *why = std::string("BLOCKVALE_SOAK_SEEDS must be BOT or BOT,WORLD (bot 0 to 4294967295, "
                           "world 0 to 99999), not \"") +
               value + "\"";
        return std::nullopt;
    }
    seeds.bot = static_cast<unsigned>(bot);
    seeds.world = static_cast<unsigned>(world);
    return seeds;
}

// The bot's input script. A session in the game lasts a few minutes and ends on the title, from
// where the next one starts; nothing is sent while a scene is loading, so every call finds its
// object.
class Bot {
  public:
    explicit Bot(unsigned seed) : rng_(seed) {}

    std::string Script(double end) {
        double t = 1.0;
        while (t < end - 20.0) {
            Emit(t, "call TitleScreenManager LoadGame true");
            t += 14.0; // the game scene loads and its world is built
            double sessionEnd = t + Uniform(kSessionMin, kSessionMax);
            // Too little time left for another session: this one runs to the end.
            if (sessionEnd > end - kSessionMin - 20.0) sessionEnd = end - 5.0;
            while (t < sessionEnd) t += Act(t);
            for (const char* k : {"w", "a", "s", "d", "space", "left ctrl", "left shift"})
                Emit(t, std::string("key up ") + k);
            if (sessionEnd >= end - 5.0) break;
            Emit(t + 0.1, "call PauseMenu QuitToTitle");
            t += 4.0; // saved and on the title
        }
        return out_.str();
    }

  private:
    double Uniform(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng_);
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    void Emit(double t, const std::string& what) { out_ << t << ' ' << what << '\n'; }
    void Press(double t, const std::string& key, double hold) {
        Emit(t, "key down " + key);
        Emit(t + hold, "key up " + key);
    }
    void Click(double t, int button) {
        Emit(t, "mouse down " + std::to_string(button));
        Emit(t + 0.05, "mouse up " + std::to_string(button));
    }

    // One action starting at t; returns the time it takes before the next one.
    double Act(double t) {
        static const char* const kMoves[] = {"w", "w", "w", "a", "s", "d"};
        switch (Pick(14)) {
        case 0:
        case 1:
            Press(t, kMoves[Pick(6)], Uniform(0.3, 2.5));
            return Uniform(0.1, 0.5);
        case 2: {
            std::ostringstream m;
            m << "mouse move " << Pick(401) - 200 << ' ' << Pick(201) - 100;
            Emit(t, m.str());
            return Uniform(0.1, 0.4);
        }
        case 3:
            Press(t, "space", Uniform(0.05, 0.6)); // a jump, or a climb while flying
            return Uniform(0.2, 0.6);
        case 4:
        case 5:
            Click(t, 0);
            return Uniform(0.1, 0.4);
        case 6:
            Click(t, 1);
            return Uniform(0.1, 0.4);
        case 7:
            Click(t, 2);
            return 0.2;
        case 8:
            Emit(t, Pick(2) ? "wheel 1" : "wheel -1");
            return 0.15;
        case 9:
            Press(t, std::to_string(1 + Pick(9)), 0.05);
            return 0.15;
        case 10:
            Press(t, "t", 0.05); // flying on or off
            if (Pick(2)) Press(t + 0.2, "left ctrl", Uniform(0.2, 1.0));
            return Uniform(0.3, 1.0);
        case 11: {
            const double open = Uniform(0.5, 2.0);
            Press(t, "e", 0.05);
            Press(t + open, "e", 0.05);
            return open + 0.2;
        }
        case 12: {
            // The pause menu, its options page and a graphics mode or two.
            Press(t, "escape", 0.05);
            Emit(t + 0.3, "call PauseMenu ViewOptions");
            const int changes = Pick(3);
            for (int i = 0; i < changes; ++i)
                Emit(t + 0.6 + i * 1.5, "call PauseMenu ChangeGraphicsMode");
            if (Pick(4) == 0) Emit(t + 0.5, "call PauseMenu ToggleAutoJump");
            Emit(t + 0.8 + changes * 1.5, "call PauseMenu CloseOptions");
            Press(t + 1.2 + changes * 1.5, "escape", 0.05);
            return 1.5 + changes * 1.5;
        }
        default:
            Press(t, "left shift", Uniform(0.5, 2.0));
            Press(t, "w", Uniform(0.5, 2.0));
            return Uniform(0.2, 0.8);
        }
    }

    std::mt19937 rng_;
    std::ostringstream out_;
};

TEST(SoakTest, HalfAnHourOfRandomSurvivalPlayStaysSoundAndLeavesALoadableSave) {
    std::string why;
    const std::optional<SoakSeeds> seeds = SeedsFromEnvironment(&why);
    ASSERT_TRUE(seeds) << why;
    std::cout << "bot seed " << seeds->bot << ", world seed " << seeds->world << "\n";
    TempDir dir;
    const std::string script = Bot(seeds->bot).Script(kGameSeconds);
    const std::string seconds = std::to_string(static_cast<int>(kGameSeconds));
    PlayRunResult run = RunPlay(dir.path(), "soak",
                                "--headless --scene title --seed " + std::to_string(seeds->world) +
                                    " --seconds " + seconds,
                                script, 600s);
    ASSERT_FALSE(run.end.timedOut) << "the bot's game did not end in time";
    ASSERT_TRUE(run.end.exited) << "signal " << run.end.signal << "\n" << run.log.substr(0, 4000);
    EXPECT_EQ(run.end.code, 0);
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.report["scene"], "main");
    EXPECT_NEAR(run.report["gameTime"].get<double>(), kGameSeconds, 0.1);

    std::string errors;
    for (const std::string& line : ErrorLines(run.log)) errors += line + "\n";
    EXPECT_EQ(run.report["logCounts"]["error"], 0) << errors;

    EXPECT_EQ(run.report["playerWatch"]["framesInsideSolid"], 0) << run.report.dump(2);
    EXPECT_EQ(run.report["playerWatch"]["framesBelowFloor"], 0);

    // Each return to the game loads the world and builds its start chunks; what the scenes
    // before left behind would show as growth at that moment. Some growth is the bot's own
    // doing and bounded: its edits add faces to the world's meshes, and each sound is handed to
    // the sound device when first played; the bot's strikes land (through the crosshair), so the
    // creatures' hit and death sounds, their loot and its pictures come after the first build
    // too (about two points of the margin). The graphics mode sets how many faces the start
    // chunks have, so the two builds must be in the same mode.
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's allocator keeps its own books
    const nlohmann::json& memory = run.report["memory"];
    const double first = memory["firstBuildHeapKb"].get<double>();
    const double last = memory["lastBuildHeapKb"].get<double>();
    ASSERT_GT(first, 0.0) << "no world was ever ready";
    ASSERT_EQ(memory["firstBuildGraphicsMode"], memory["lastBuildGraphicsMode"])
        << "the bot's last session must start in the first one's graphics mode";
    // Printed on a pass too: the margin left is worth watching.
    std::cout << "heap in use at the first and the last world build: " << first << " and " << last
              << " KiB (" << (last / first - 1.0) * 100.0 << "%)\n";
    EXPECT_LT(last, first * 1.12) << memory.dump();
#endif

    // The last save is a world the game loads.
    ASSERT_TRUE(SavedWorld(dir.path()));
    PlayRunResult next =
        RunPlay(dir.path(), "next", "--headless --scene main --seconds 13", "", 120s);
    ASSERT_TRUE(next.end.exited && next.end.code == 0) << next.log;
    EXPECT_EQ(next.report["world"]["fromSaveFile"], true);
    EXPECT_EQ(next.report["worldInitialized"], true);
    EXPECT_EQ(next.report["logCounts"]["error"], 0) << next.log;
}

} // namespace
