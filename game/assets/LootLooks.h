#pragma once
#include <memory>
#include <vector>

#include "game/assets/BoxModel.h"
#include "game/items/SpawnObjectIdentity.h"

namespace engine {
class Material;
class Mesh;
class Texture;
} // namespace engine

namespace game {

// The look of a dropped item of each kind: a small box model standing on y = 0 (about a third
// of a block across) and its picture for the items panel, drawn from the same boxes. Both are
// made once. `None` has neither: its boxes are empty and its picture null.
const std::vector<ModelBox>& LootBoxes(SpawnObjectIdentity kind);
std::shared_ptr<engine::Mesh> LootMesh(SpawnObjectIdentity kind);
std::shared_ptr<engine::Texture> LootIcon(SpawnObjectIdentity kind);
// The one material every dropped item is drawn with (never flashed, unlike the creatures').
std::shared_ptr<engine::Material> LootMaterial();

} // namespace game
