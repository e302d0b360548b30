#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "game/assets/AtlasGrid.h"

namespace game {

// One 16 x 16 tile being painted, x to the right and y down from the tile's top edge, with
// colours in 0..255. Its noise is a hash of the pixel and the tile's seed, so every start paints
// the same picture and nothing draws from the game's random generator.
class TileCanvas {
  public:
    explicit TileCanvas(uint32_t seed) : seed_(seed) {}

    void Set(int x, int y, glm::vec3 rgb, float alpha = 1.0f);
    void Clear(int x, int y) { Set(x, y, glm::vec3(0.0f), 0.0f); }
    glm::vec4 Get(int x, int y) const;
    bool Inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < kTilePixels && y < kTilePixels;
    }

    // A value in [0, 1) that depends only on the pixel, the seed and the salt.
    float Noise(int x, int y, uint32_t salt = 0) const;
    // Every pixel `base` with its brightness moved by up to +-`spread` (0..255 units).
    void Speckle(glm::vec3 base, float spread, uint32_t salt = 0);
    // Each pixel darkened or lightened by up to `spread`, keeping its alpha.
    void Grain(float spread, uint32_t salt);

    uint32_t seed() const { return seed_; }
    const std::array<glm::vec4, kTilePixels * kTilePixels>& pixels() const { return px_; }

  private:
    uint32_t seed_;
    std::array<glm::vec4, kTilePixels * kTilePixels> px_{};
};

// A 32-bit mix of three values (the pixel and a seed); the same input always gives the same
// output.
uint32_t HashPixel(int x, int y, uint32_t seed);

} // namespace game
