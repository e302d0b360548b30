#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

// An RGBA8 image, rows from the bottom up (texture coordinate v = 0 is the first row).
// `version` grows with every change so the GPU copy knows when to upload again.
class Texture {
  public:
    Texture() = default;
    Texture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    TextureFilter filter = TextureFilter::Nearest;
    TextureWrap wrap = TextureWrap::Repeat;
    // Smaller copies for distant surfaces. An atlas of aligned power-of-two tiles can keep them
    // down to maxMipLevel without one tile bleeding into the next.
    bool mipmaps = true;
    int maxMipLevel = 1000;
    std::string name;

    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        ++version;
    }
    uint64_t version = 1;
};

} // namespace engine
