#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

// Soft-edged white shapes for drawing round things with tinted quads; made once and shared.
std::shared_ptr<Texture> DiscTexture();
// A ring whose band is `kRingBand` of the radius wide.
std::shared_ptr<Texture> RingTexture();
constexpr float kRingBand = 0.14f;
// A square outline whose band is `kFrameBand` of the side wide, for selection frames.
std::shared_ptr<Texture> FrameTexture();
constexpr float kFrameBand = 0.08f;

} // namespace engine
