#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Sprite.h"
#include "game/creatures/ItemCounts.h"
#include "game/items/SpawnObjectIdentity.h"

// The collected-items inventory: counts the items picked up in survival mode, shows one tile per
// kind (its picture and count) in the items panel, and keeps the counts in the preference store
// as one JSON text, saved at every change.
class NewInventorySystem : public engine::Behaviour {
  public:
    // Which picture belongs to which kind.
    struct ItemPrefab {
        SpawnObjectIdentity itemName = SpawnObjectIdentity::None;
        std::shared_ptr<engine::Sprite> itemImage;
    };

    static engine::Ref<NewInventorySystem>& Instance;

    std::vector<ItemPrefab> itemPrefabsList;
    // One tile: an image for the picture (on the tile or below it) and a text on its last child.
    engine::ObjectTemplate inventoryItemPrefab;
    // Receives the tiles as children.
    engine::Ref<engine::SceneObject> contentPanel;

    // Preference key of the saved inventory, and the one that keeps a stored text that could
    // not be read.
    static constexpr const char* kSaveKey = "NewInventory";
    static constexpr const char* kDamagedKey = "NewInventory.bad";

    // The most kinds a stored text brings in; the game knows a dozen.
    static constexpr size_t kMaxKinds = 64;

    void Awake() override;
    void Start() override;

    // Counts one more of a kind and saves; a kind without a picture is refused.
    void AddItem(SpawnObjectIdentity itemEnum);
    // Counts one fewer of a kind and saves; the last one takes its tile away.
    void RemoveItem(SpawnObjectIdentity itemEnum);

    // --- for the run report and tests
    const ItemCounts& counts() const { return inventoryData; }
    engine::SceneObject* tile(const std::string& itemName) const;

    const char* TypeName() const override { return "NewInventorySystem"; }

  private:
    void ResetInventory();
    void LoadInventory();
    void SaveInventory();
    void CreateNewInventoryItem(const std::string& itemName);
    void UpdateItemCounter(const std::string& itemName);

    const std::string SaveKey = kSaveKey;
    std::map<std::string, std::shared_ptr<engine::Sprite>> itemImages;
    ItemCounts inventoryData;
    std::map<std::string, engine::Ref<engine::SceneObject>> inventoryObjects;
};
