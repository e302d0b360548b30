/*
 * Sets what the spawner places and where, and builds the inventory that shows what was picked up.
 * The inventory gets a sprite for each kind it counts, a template for its tiles and a content
 * object inside the player's items panel. That panel comes from the display, so the display must
 * be built first; without it the inventory has nowhere to show its tiles and a warning is logged.
 */
#include "game/scenes/MainSceneCreatures.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElements.h"
#include "game/assets/LootLooks.h"
#include "game/creatures/ItemTileLayout.h"
#include "game/creatures/NewInventorySystem.h"
#include "game/creatures/SpawnOnSurface.h"
#include "game/player/PlayerIO.h"
#include "game/scenes/CreatureTemplates.h"

using namespace engine;

namespace {

// Smaller than the 122 unit frames of the items panel, which leaves 19 on each side of a centred
// tile.
constexpr float kTile = 84.0f;
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// The layer of the terrain's colliders, which the spawner's ground ray looks for.
constexpr int kTerrainLayer = LayerMask::kDefault;

// The tiles' own object inside the items panel, over its empty frames ("Cells").
SceneObject* ContentPanel(Scene& scene, SceneObject& panel) {
    Transform* frames = panel.transform().Find("Cells");
    // Null when the child is missing or has no RectTransform; both cases take the fallback size
    // below.
    const RectTransform* rect =
        frames ? frames->sceneObject().GetComponent<RectTransform>() : nullptr;
    if (!rect)
        Log::Warning("Items panel \"{}\" has no \"Cells\" frames; its tiles are laid out on their "
                     "own",
                     panel.name);
    // Takes over the frames' place and size, 650 by 390 for five columns and three rows of 130.
    // Without them it is a centred square of 500.
    SceneObject* content =
        CreateElement(scene, "Content", panel.transform(), kCentre,
                      rect ? rect->offset() : glm::vec2(0.0f), rect ? rect->size : glm::vec2(500));
    auto* layout = content->AddComponent<ItemTileLayout>();
    if (frames) layout->frames = frames->sceneObject().ref();
    return content;
}

} // namespace

ObjectTemplate ItemTileTemplate() {
    return [](SceneObject& tile) {
        tile.name = "ItemTile";
        tile.AddComponent<RectTransform>()->Place(kCentre, {0, 0}, {kTile, kTile});
        Image* picture = AddImage(tile, glm::vec4(1.0f));
        picture->preserveAspect = true;
        picture->raycastTarget = false;
        Scene& scene = tile.scene();
        const glm::vec2 corner{1.0f, 0.0f};
        // Made before the count, so it lies underneath, 2 units further right and lower. The count
        // has to stay the tile's last child.
        SceneObject* shadow =
            CreateElement(scene, "CountShadow", tile.transform(), corner, {-2, 2}, {70, 32});
        AddText(*shadow, "", 26, {0, 0, 0, 0.7f}, TextAnchor::LowerRight);
        SceneObject* count =
            CreateElement(scene, "Count", tile.transform(), corner, {-4, 4}, {70, 32});
        AddText(*count, "", 26, glm::vec4(1.0f), TextAnchor::LowerRight);
    };
}

void SetupMainSceneCreatures(Scene& scene, PlayerIO& io, SpawnOnSurface& spawner) {
    spawner.objectToSpawn = CreatureTemplates();
    // A creature placed more than 30 away from the player takes itself away at once; no point
    // in placing it.
    spawner.spawnRange = 30.0f;
    spawner.surfaceLayer = LayerMask::Bit(kTerrainLayer);
    spawner.Player = io.sceneObject().ref();

    SceneObject* invObj = scene.CreateObject("NewInventorySystem");
    auto* inv = invObj->AddComponent<NewInventorySystem>();
    // The kinds the pickup step counts here; stars, coins and health go to their counters.
    for (int k = 1; k <= static_cast<int>(SpawnObjectIdentity::Stone); ++k) {
        const auto kind = static_cast<SpawnObjectIdentity>(k);
        inv->itemPrefabsList.push_back({kind, Sprite::Create(game::LootIcon(kind), {0, 0, 1, 1},
                                                             SpawnObjectIdentityName(kind))});
    }
    inv->inventoryItemPrefab = ItemTileTemplate();
    if (SceneObject* panel = io.inventory_new.Get())
        inv->contentPanel = ContentPanel(scene, *panel)->ref();
    else
        Log::Warning("The player has no collected-items panel; picked-up items are counted unseen");
}
