#include "game/assets/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

namespace game {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4; // per axis, for smooth edges

// Paints `colour` where `inside(x, y)` holds, x and y in -1 .. 1 with y up, shading it a little
// darker towards the bottom.
template <class Inside>
std::shared_ptr<engine::Texture> Paint(const char* name, glm::vec3 colour, Inside inside) {
    auto t = std::make_shared<engine::Texture>(kSize, kSize);
    t->name = name;
    t->filter = engine::TextureFilter::Linear;
    t->wrap = engine::TextureWrap::Clamp;
    t->mipmaps = false;
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) / kSize * 2.0f - 1.0f;
                    const float y = (py + (sy + 0.5f) / kSamples) / kSize * 2.0f - 1.0f;
                    hits += inside(x, y) ? 1 : 0;
                }
            if (hits == 0) continue;
            const float shade = 0.75f + 0.25f * (static_cast<float>(py) / kSize);
            const glm::vec3 c = glm::clamp(colour * shade, 0.0f, 1.0f) * 255.0f;
            t->SetPixel(px, py, static_cast<uint8_t>(c.x), static_cast<uint8_t>(c.y),
                        static_cast<uint8_t>(c.z),
                        static_cast<uint8_t>(255 * hits / (kSamples * kSamples)));
        }
    return t;
}

} // namespace

std::shared_ptr<engine::Texture> HeartIcon() {
    static auto t = Paint("heart", {0.92f, 0.16f, 0.2f}, [](float x, float y) {
        // The classic heart curve, scaled to fill the square.
        x *= 1.25f;
        y = y * 1.25f + 0.15f;
        const float a = x * x + y * y - 1.0f;
        return a * a * a - x * x * y * y * y <= 0.0f;
    });
    return t;
}

std::shared_ptr<engine::Texture> StarIcon() {
    static auto t = Paint("star", {1.0f, 0.8f, 0.15f}, [](float x, float y) {
        // Five points: inside when the radius is below the star's edge at this angle.
        const float r = std::sqrt(x * x + y * y);
        const float pi = std::numbers::pi_v<float>;
        float a = std::atan2(x, y); // 0 at the top point
        const float sector = 2.0f * pi / 5.0f;
        a = std::fmod(std::fabs(a), sector);
        a = std::fabs(a - sector * 0.5f) / (sector * 0.5f); // 1 at a point, 0 between two
        const float outer = 0.95f, inner = 0.42f;
        // Straight edges between the points and the notches, in polar form.
        const float edge = inner + (outer - inner) * a * a;
        return r <= edge;
    });
    return t;
}

} // namespace game
