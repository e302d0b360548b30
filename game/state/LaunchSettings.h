#pragma once
#include <optional>
#include <string>

// What the command line asks of this run's game scenes. The scene builders read it when they
// configure their objects, as if the values were the scene's own settings.
struct LaunchSettings {
    std::optional<int> seed;           // a fixed seed for a new world instead of the random draw
    std::optional<int> worldWidth;     // in chunks
    std::optional<int> worldHeight;    // in chunks
    std::optional<float> viewDistance; // in chunks
    std::optional<int> graphicsMode;   // 0 Fast, 1 Fancy, 2 Insane
    bool survival = false;

    // This run's, kept with the rest of the run's state.
    static LaunchSettings& Get();
};
