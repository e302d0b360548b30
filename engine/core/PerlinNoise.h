#pragma once

namespace engine {

// Two-dimensional gradient noise with results in about 0 .. 1 (0.5 at every whole-number point).
// Defined for all finite inputs, negative ones included; the same input always gives the same
// result.
float PerlinNoise(float x, float y);

} // namespace engine
