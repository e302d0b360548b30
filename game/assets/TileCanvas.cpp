/*
 * Paints one tile in memory. Writes are clamped and those outside the tile are dropped, while
 * reads outside give transparent black. Noise is hashed from position, seed and salt instead of
 * drawn in sequence, so the order of painting does not change it.
 */
#include "game/assets/TileCanvas.h"

#include <algorithm>

namespace game {

uint32_t HashPixel(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= static_cast<uint32_t>(y) * 0x27D4EB2Fu;
    h = (h ^ (h >> 15)) * 0x165667B1u;
    return h ^ (h >> 16);
}

void TileCanvas::Set(int x, int y, glm::vec3 rgb, float alpha) {
    if (!Inside(x, y)) return;
    px_[static_cast<size_t>(y * kTilePixels + x)] = glm::vec4(
        glm::clamp(rgb, glm::vec3(0.0f), glm::vec3(255.0f)), std::clamp(alpha, 0.0f, 1.0f));
}

glm::vec4 TileCanvas::Get(int x, int y) const {
    if (!Inside(x, y)) return glm::vec4(0.0f);
    return px_[static_cast<size_t>(y * kTilePixels + x)];
}

float TileCanvas::Noise(int x, int y, uint32_t salt) const {
    // Keeping 24 bits makes the conversion to float exact, so the largest result is 16777215 /
    // 16777216 and 1 is never reached.
    return static_cast<float>(HashPixel(x, y, seed_ * 31u + salt) >> 8) / 16777216.0f;
}

void TileCanvas::Speckle(glm::vec3 base, float spread, uint32_t salt) {
    // Noise 0.75 with spread 51 scales `base` by 1 + 0.5 * 51 / 255 = 1.1.
    for (int y = 0; y < kTilePixels; ++y)
        for (int x = 0; x < kTilePixels; ++x)
            Set(x, y, base * (1.0f + (Noise(x, y, salt) - 0.5f) * 2.0f * spread / 255.0f));
}

void TileCanvas::Grain(float spread, uint32_t salt) {
    for (int y = 0; y < kTilePixels; ++y)
        for (int x = 0; x < kTilePixels; ++x) {
            glm::vec4 p = Get(x, y);
            float k = (Noise(x, y, salt) - 0.5f) * 2.0f * spread;
            Set(x, y, glm::vec3(p) + glm::vec3(k), p.w);
        }
}

} // namespace game
