#pragma once
#include <cstddef>

class World;

// How much of what the player should see has been built, over exactly what a streaming pass can
// queue: the chunks of the pass's box around the player's chunk within the view distance, plus
// the rows holding the ground below the box (for a player high above it), that would show
// something; and how many of them exist. 1 means the view is complete.
struct ViewFill {
    size_t visible = 0;
    size_t present = 0;
    // The part of the above that lies below the box: the ground under a flyer.
    size_t belowVisible = 0;
    size_t belowPresent = 0;
    double share() const { return visible ? static_cast<double>(present) / visible : 1.0; }
    double belowShare() const {
        return belowVisible ? static_cast<double>(belowPresent) / belowVisible : 1.0;
    }
};

ViewFill MeasureViewFill(const World& world);
