#pragma once
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace game {

// Hotbar and inventory pictures of the blocks, painted from the block atlas: a cube seen from
// above at the usual three-quarter angle (top, left and right faces, shaded), or the flat
// picture for the plants, which are crossed quads in the world.
constexpr int kIconPixels = 64;
constexpr int kIconsPerRow = 6;

// One texture holding the icon of every block id from 1 to kLastTiledBlock.
std::shared_ptr<engine::Texture> PaintBlockIcons(const engine::Texture& atlas);

// Entry id - 1 is the sprite of block id, for ids 1 to kLastTiledBlock; all share `icons`.
std::vector<std::shared_ptr<engine::Sprite>>
BlockIconSprites(const std::shared_ptr<engine::Texture>& icons);

} // namespace game
