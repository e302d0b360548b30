#pragma once
#include <cstddef>

class World;

// How much of what the player should see has been built: the chunks within the view distance of
// the player's chunk that would show something, and how many of them exist.
struct ViewFill {
    size_t visible = 0;
    size_t present = 0;
    double share() const { return visible ? static_cast<double>(present) / visible : 1.0; }
};

ViewFill MeasureViewFill(const World& world);
