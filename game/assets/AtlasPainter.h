#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "game/assets/AtlasGrid.h"
#include "game/blocks/Blocks.h"

namespace game {

// The highest block identifier with a tile of its own.
constexpr int kLastTiledBlock = blocks::kLastTiled;

// Paints the 128 x 128 block atlas: one 16-pixel tile per face kind at the places FaceTilesOf
// gives. Deterministic: two calls give the same pixels. Tiles no block uses stay transparent.
std::shared_ptr<engine::Texture> PaintBlockAtlas();

// The atlas of this run, painted on first use and shared by every material after that.
std::shared_ptr<engine::Texture> BlockAtlasTexture();

// The RGBA pixels of one tile of an atlas, top row first.
std::vector<uint8_t> TilePixels(const engine::Texture& atlas, TileCoord tile);

// One 16 x 16 texture per block id for break and landing bursts: entry i shows the side tile of
// block i + 1, for ids 1 to 35.
std::vector<std::shared_ptr<engine::Texture>> BuildParticleTextures(const engine::Texture& atlas);

} // namespace game
