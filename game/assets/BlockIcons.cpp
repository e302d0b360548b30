#include "game/assets/BlockIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "game/assets/AtlasGrid.h"
#include "game/assets/AtlasPainter.h"
#include "game/blocks/Blocks.h"

namespace game {
namespace {

using glm::vec2;

constexpr int kRows = (kLastTiledBlock + kIconsPerRow - 1) / kIconsPerRow;
// The cube's outline in icon pixels, x right and y down: half the width, the slant of the top
// edges (2:1, as pixel art draws it) and the height of the upright edges.
constexpr float kHalf = 30.0f, kSlant = 15.0f, kEdge = 31.0f;
constexpr float kTopY = (kIconPixels - (2.0f * kSlant + kEdge)) * 0.5f;

// Face shades as the chunk meshes light them: the top brightest, the side facing away darkest.
constexpr float kLeftShade = 0.8f, kRightShade = 0.62f;

struct Tile {
    std::vector<uint8_t> rgba; // 16 x 16, top row first
    glm::vec4 At(float u, float v) const {
        const int x = std::clamp(static_cast<int>(u * kTilePixels), 0, kTilePixels - 1);
        const int y = std::clamp(static_cast<int>(v * kTilePixels), 0, kTilePixels - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * kTilePixels + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Solves p = origin + a * ea + b * eb for (a, b).
vec2 Coords(vec2 p, vec2 origin, vec2 ea, vec2 eb) {
    const float det = ea.x * eb.y - ea.y * eb.x;
    const vec2 d = p - origin;
    return {(d.x * eb.y - d.y * eb.x) / det, (ea.x * d.y - ea.y * d.x) / det};
}

bool Unit(vec2 c) {
    return c.x >= 0.0f && c.y >= 0.0f && c.x < 1.0f && c.y < 1.0f;
}

// The icon's colour at pixel centre p (icon pixels, y down); alpha 0 outside the cube.
glm::vec4 CubePixel(vec2 p, const Tile& top, const Tile& side) {
    const vec2 t{kIconPixels * 0.5f, kTopY};
    const vec2 ul{t.x - kHalf, t.y + kSlant}, ur{t.x + kHalf, t.y + kSlant};
    const vec2 m{t.x, t.y + 2.0f * kSlant};
    const vec2 down{0.0f, kEdge};
    if (vec2 c = Coords(p, t, ur - t, ul - t); Unit(c)) return top.At(c.x, c.y);
    if (vec2 c = Coords(p, ul, m - ul, down); Unit(c)) {
        glm::vec4 s = side.At(c.x, c.y);
        return {glm::vec3(s) * kLeftShade, s.w};
    }
    if (vec2 c = Coords(p, m, ur - m, down); Unit(c)) {
        glm::vec4 s = side.At(c.x, c.y);
        return {glm::vec3(s) * kRightShade, s.w};
    }
    return glm::vec4(0.0f);
}

glm::vec4 PlantPixel(vec2 p, const Tile& side) {
    constexpr float kMargin = 4.0f;
    const float span = kIconPixels - 2.0f * kMargin;
    const vec2 c = (p - vec2(kMargin)) / span;
    return Unit(c) ? side.At(c.x, c.y) : glm::vec4(0.0f);
}

} // namespace

std::shared_ptr<engine::Texture> PaintBlockIcons(const engine::Texture& atlas) {
    auto tex = std::make_shared<engine::Texture>(kIconsPerRow * kIconPixels, kRows * kIconPixels);
    tex->name = "block icons";
    tex->filter = engine::TextureFilter::Linear;
    tex->wrap = engine::TextureWrap::Clamp;
    tex->mipmaps = false;
    for (int block = 1; block <= kLastTiledBlock; ++block) {
        const FaceTiles faces = FaceTilesOf(static_cast<uint8_t>(block));
        const Tile top{TilePixels(atlas, faces.top)}, side{TilePixels(atlas, faces.side)};
        const int ox = ((block - 1) % kIconsPerRow) * kIconPixels;
        // Texture rows run bottom up; icon rows top down.
        const int oyTop = tex->height - ((block - 1) / kIconsPerRow) * kIconPixels - 1;
        for (int y = 0; y < kIconPixels; ++y)
            for (int x = 0; x < kIconPixels; ++x) {
                const vec2 p{x + 0.5f, y + 0.5f};
                const glm::vec4 c = blocks::IsPlant(static_cast<uint8_t>(block))
                                        ? PlantPixel(p, side)
                                        : CubePixel(p, top, side);
                if (c.w <= 0.0f) continue;
                tex->SetPixel(ox + x, oyTop - y, static_cast<uint8_t>(std::lround(c.x)),
                              static_cast<uint8_t>(std::lround(c.y)),
                              static_cast<uint8_t>(std::lround(c.z)),
                              static_cast<uint8_t>(std::lround(c.w)));
            }
    }
    return tex;
}

std::vector<std::shared_ptr<engine::Sprite>>
BlockIconSprites(const std::shared_ptr<engine::Texture>& icons) {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    const float du = static_cast<float>(kIconPixels) / static_cast<float>(icons->width);
    const float dv = static_cast<float>(kIconPixels) / static_cast<float>(icons->height);
    for (int block = 1; block <= kLastTiledBlock; ++block) {
        const int col = (block - 1) % kIconsPerRow, row = (block - 1) / kIconsPerRow;
        const float v = 1.0f - static_cast<float>(row + 1) * dv;
        out.push_back(
            engine::Sprite::Create(icons, {col * du, v, du, dv}, "block " + std::to_string(block)));
    }
    return out;
}

} // namespace game
