#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
class Material;
class Texture;
} // namespace engine

using BlockId = uint8_t;

// A falling block object: a rigid body that keeps upright, a box a little smaller than a cell
// (so it slides past the walls of the hole it drops into), a PhysicsBlock that writes `block`
// into the grid once the body rests, the landing watcher, and a cube showing `material`.
engine::ObjectTemplate MakeFallingBlockTemplate(BlockId block,
                                                std::shared_ptr<engine::Material> material);

// The lit material of a falling block, textured with the block's particle texture (one tile
// of the atlas).
std::shared_ptr<engine::Material>
MakeFallingBlockMaterial(const std::vector<std::shared_ptr<engine::Texture>>& particleTextures,
                         BlockId block);
