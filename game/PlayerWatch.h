#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

// Watches the player of the game scene every frame for what must never happen to it: standing
// inside a solid block or below the world's floor. It also notes the heap in use at the moment
// each game scene's world is first ready: every later load of the same world builds the same
// start chunks, so memory that a scene leaves behind shows as growth from one to the next. The
// run report shows what it saw.
class PlayerWatch {
  public:
    static void Frame();
    static void Fill(nlohmann::json& report);
    static void Reset();

    static int64_t& framesInsideSolid;
    static int64_t& framesBelowFloor;
    static int64_t& firstBuildHeapKb; // 0 until a world was first ready
    static int64_t& lastBuildHeapKb;  // when the latest world's loading screen lifted
    // The graphics mode at those two moments (-1 before): the mode decides how many faces the
    // start chunks have, so only builds in the same mode compare.
    static int& firstBuildGraphicsMode;
    static int& lastBuildGraphicsMode;
};
