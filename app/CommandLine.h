#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Everything the command line can ask of one run of the game.
struct RunOptions {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string dataDir; // empty: $XDG_DATA_HOME/blockvale
    std::string scene;   // empty: the start scene
    bool survival = false;
    std::optional<int> seed;
    std::optional<int> worldWidth;
    std::optional<int> worldHeight;
    std::optional<float> viewDistance;
    std::string script;
    std::string report;
    // The window (ignored with --headless).
    int width = 1280;
    int height = 720;
    std::string screenshot;           // PNG of the last frame, written before quitting
    std::optional<int> graphicsMode;  // 0 Fast, 1 Fancy, 2 Insane, for this run
    std::string ads;                  // fill, fail or off; empty: the ad settings decide
    std::optional<float> renderScale; // 0.5 to 1; empty: chosen for the screen
};

struct ParseOutcome {
    std::optional<RunOptions> options; // empty when the run should not go on
    int exitCode = 0;                  // 0 after --help, 2 for a bad command line
    std::string message;               // what to print (help text or the error)
};

ParseOutcome ParseCommandLine(const std::vector<std::string>& args);
