#pragma once
#include <cstdint>

namespace engine {

// Frame and game time as the behaviours see it. Game time is scaled by `timeScale`; each frame's
// advance of game time is capped at `maximumDeltaTime` so a long blocking stage (world generation,
// a first build) does not fast-forward every timer in the frame after it.
struct Time {
    static float& deltaTime;         // scaled; inside a fixed step it reads the fixed step
    static float& unscaledDeltaTime; // real frame time, capped
    static float& fixedDeltaTime;    // 0.02 s
    static float& timeScale;
    static float& maximumDeltaTime; // 0.3333 s
    static double& time;            // game time since start (scaled)
    static double& unscaledTime;    // sum of unscaled frame times
    static double& fixedTime;       // game time of the last fixed step
    static int64_t& frameCount;
    static bool& inFixedStep;

    // Seconds of wall-clock time since the process started.
    static double RealtimeSinceStartup();

    static void Reset();
};

} // namespace engine
