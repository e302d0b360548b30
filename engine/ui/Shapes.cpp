/*
 * Paints white shape textures pixel by pixel, with the shape held in the alpha channel so that a
 * quad's colour tints it. The disc and the ring go through Make, which asks a function for the
 * coverage at a distance from the centre; the frame is filled by its own loop. Each texture is
 * made on the first call and kept in a function-local static, so callers share it.
 */
#include "engine/ui/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSize = 128;

// Coverage of a pixel by the band between radii inner and outer (in pixels), smoothed over
// about one pixel so the edge stays soft at any size the quad is drawn.
template <class Cover> std::shared_ptr<Texture> Make(const char* name, Cover cover) {
    auto t = std::make_shared<Texture>(kSize, kSize);
    t->name = name;
    t->filter = TextureFilter::Linear;
    t->wrap = TextureWrap::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres lie at half steps, which makes the shape symmetric: x = 0 gives -63.5
            // and x = 127 gives 63.5.
            const float dx = static_cast<float>(x) + 0.5f - kSize * 0.5f;
            const float dy = static_cast<float>(y) + 0.5f - kSize * 0.5f;
            const float a = std::clamp(cover(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            t->SetPixel(x, y, 255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f)));
        }
    return t;
}

} // namespace

std::shared_ptr<Texture> DiscTexture() {
    // Coverage falls from 1 at distance 62 to 0 at 63, so the soft edge ends inside the texture.
    static auto t = Make("disc", [](float d) { return kSize * 0.5f - 1.0f - d; });
    return t;
}

std::shared_ptr<Texture> RingTexture() {
    static auto t = Make("ring", [](float d) {
        const float outer = kSize * 0.5f - 1.0f;
        const float inner = outer * (1.0f - kRingBand);
        // The nearer edge decides: with outer = 63 and inner about 54.2, the coverage reaches 1
        // one pixel inside either edge.
        return std::min(outer - d, d - inner);
    });
    return t;
}

std::shared_ptr<Texture> FrameTexture() {
    static auto t = [] {
        auto f = std::make_shared<Texture>(kSize, kSize);
        f->name = "frame";
        f->filter = TextureFilter::Linear;
        f->wrap = TextureWrap::Clamp;
        f->mipmaps = false;
        // 128 * 0.08 = 10.24, cut to a band of 10 pixels.
        const int band = static_cast<int>(kSize * kFrameBand);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const int edge = std::min({x, y, kSize - 1 - x, kSize - 1 - y});
                if (edge < band) f->SetPixel(x, y, 255, 255, 255, 255);
            }
        return f;
    }();
    return t;
}

} // namespace engine
