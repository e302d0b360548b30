/*
 * Renders a model made of coloured boxes into a square icon by casting parallel rays in plain CPU
 * code. IconView fixes the viewing axes, the model's corners projected on them set the scale, and
 * HitBox finds where each ray enters a box so that Shade can darken the colour by face. Averaged
 * samples go into a float buffer first; a second pass reads that buffer to add a dark rim and
 * writes the texture.
 */
#include "game/assets/BoxIconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace game {
namespace {

constexpr int kSamples = 3; // per axis, for smooth edges
const glm::vec4 kOutline{0.05f, 0.04f, 0.04f, 0.85f};

struct View {
    glm::vec3 forward, right, up;
};

// The cross products follow a left-handed view: looking toward -z, right points mostly to -x, so
// the model's +x side appears on the left. Swapping the operands of one product would mirror the
// picture.
View IconView() {
    // Looking at the model's front (+z), from a little to its right and above.
    const glm::vec3 eye = glm::normalize(glm::vec3(0.55f, 0.65f, 1.0f));
    View v;
    v.forward = -eye;
    v.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.forward));
    v.up = glm::cross(v.forward, v.right);
    return v;
}

// Distance along the ray to the box and the face's axis (0 x, 1 y, 2 z) and side, if it hits.
bool HitBox(const ModelBox& b, glm::vec3 o, glm::vec3 d, float& t, int& axis, float& side) {
    // Slab test: the ray is inside the box between the latest entry and the earliest exit over the
    // three axes. From z = 10 along -z, a box from -1 to 1 gives 11 and 9, swapped to enter at 9
    // through the +z face. The outputs hold a usable hit only when true is returned.
    const glm::vec3 lo = b.centre - b.size * 0.5f, hi = b.centre + b.size * 0.5f;
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces never crosses them, so it misses or the axis sets
        // no limit; this also avoids dividing by zero.
        if (std::fabs(d[a]) < 1e-8f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
        float s = -1.0f;
        if (t0 > t1) std::swap(t0, t1), s = 1.0f;
        if (t0 > near) near = t0, axis = a, side = s;
        far = std::min(far, t1);
    }
    if (near > far || far < 0.0f) return false;
    t = near;
    return true;
}

float Shade(int axis, float side) {
    if (axis == 1) return side > 0 ? 1.0f : 0.5f;
    if (axis == 2) return side > 0 ? 0.86f : 0.6f;
    return side > 0 ? 0.72f : 0.66f;
}

} // namespace

std::shared_ptr<engine::Texture> PaintBoxIcon(const std::string& name,
                                              const std::vector<ModelBox>& boxes, int size) {
    auto tex = std::make_shared<engine::Texture>(size, size);
    tex->name = name;
    tex->filter = engine::TextureFilter::Linear;
    tex->wrap = engine::TextureWrap::Clamp;
    tex->mipmaps = false;
    if (boxes.empty()) return tex;

    // Fit the picture to the model's outline on the screen plane.
    const View v = IconView();
    glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-lo);
    for (const ModelBox& b : boxes)
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner =
                b.centre +
                b.size * 0.5f *
                    glm::vec3(c & 1 ? 1.0f : -1.0f, c & 2 ? 1.0f : -1.0f, c & 4 ? 1.0f : -1.0f);
            const glm::vec2 s{glm::dot(corner, v.right), glm::dot(corner, v.up)};
            lo = glm::min(lo, s), hi = glm::max(hi, s);
        }
    const glm::vec2 mid = (lo + hi) * 0.5f;
    // One span for both axes keeps the proportions; the longer side fills 84% of the picture.
    const float span = std::max(hi.x - lo.x, hi.y - lo.y) / 0.84f; // a margin for the outline

    std::vector<glm::vec4> px(static_cast<size_t>(size) * size, glm::vec4(0.0f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Rows run from the bottom up, as the texture stores them.
                    const float u = ((x + (sx + 0.5f) / kSamples) / size - 0.5f) * span + mid.x;
                    const float w = ((y + (sy + 0.5f) / kSamples) / size - 0.5f) * span + mid.y;
                    // Rays start 10 units in front of the plane through the model's origin, so
                    // boxes must lie within that distance.
                    const glm::vec3 origin = v.right * u + v.up * w - v.forward * 10.0f;
                    float best = std::numeric_limits<float>::infinity();
                    glm::vec4 colour(0.0f);
                    for (const ModelBox& b : boxes) {
                        float t = 0.0f, side = 0.0f;
                        int axis = 0;
                        if (HitBox(b, origin, v.forward, t, axis, side) && t < best) {
                            best = t;
                            colour = glm::vec4(glm::vec3(b.colour) * Shade(axis, side), 1.0f);
                        }
                    }
                    sum += colour;
                }
            // Misses add zeros, so the colour is already weighted by coverage: 3 hits of 9 give
            // alpha 0.33 and a third of the colour.
            px[static_cast<size_t>(y) * size + x] = sum / float(kSamples * kSamples);
        }

    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 c = px[static_cast<size_t>(y) * size + x];
            if (c.w < 0.99f) {
                // Behind a part-covered or empty pixel, the outline shows through.
                float near = 0.0f;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < size && ny < size)
                            near = std::max(near, px[static_cast<size_t>(ny) * size + nx].w);
                    }
                // The rim is blended under the weighted colour, then divided by the new alpha for
                // storage. An empty pixel beside a full one gets alpha 0.85; with no covered
                // neighbour, the zero check prevents 0/0.
                const float a = c.w + kOutline.w * near * (1.0f - c.w);
                const glm::vec3 rgb =
                    a > 0.0f
                        ? (glm::vec3(c) + glm::vec3(kOutline) * kOutline.w * near * (1.0f - c.w)) /
                              a
                        : glm::vec3(0.0f);
                c = glm::vec4(rgb, a);
            }
            const glm::vec4 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f;
            tex->SetPixel(x, y, static_cast<uint8_t>(b.x), static_cast<uint8_t>(b.y),
                          static_cast<uint8_t>(b.z), static_cast<uint8_t>(b.w));
        }
    return tex;
}

} // namespace game
