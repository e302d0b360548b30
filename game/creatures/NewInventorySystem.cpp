/*
 * Keeps the player's collected items as counts, tiles and a stored text that follow one another. A
 * pickup comes in through the hook registered at the end, reaches AddItem, changes inventoryData,
 * then the tile, and is saved. inventoryData is what gets saved; inventoryObjects only finds the
 * tile of a kind, and itemImages decides which kinds are accepted. Start therefore has to fill
 * itemImages before it loads, because loading filters the stored names through it.
 */
#include "game/creatures/NewInventorySystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SaturatingCount.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/creatures/InventorySave.h"
#include "game/creatures/TileCountText.h"
#include "game/menus/TitleScreenManager.h"
#include "game/player/PlayerLinks.h"
#include "game/state/GameState.h"

using namespace engine;

// A reference to the slot in GameState, so assigning Instance in Awake writes to that slot.
Ref<NewInventorySystem>& NewInventorySystem::Instance = GameState::creatures.inventory;

namespace {

// The text on a tile's last child, where the count is shown.
Text* CountText(SceneObject& tile) {
    // Null when the tile has no children or its last child carries no Text; both callers test for
    // it.
    const Transform& t = tile.transform();
    if (t.childCount() == 0) return nullptr;
    return t.GetChild(t.childCount() - 1)->sceneObject().GetComponent<Text>();
}

} // namespace

void NewInventorySystem::Awake() {
    // A second inventory takes its own object away and leaves the slot to the one already there.
    if (NewInventorySystem* live = Instance.Get(); live && live != this) {
        Destroy(&sceneObject());
        return;
    }
    Instance = ref<NewInventorySystem>();
}

void NewInventorySystem::Start() {
    // When a kind is listed twice, try_emplace keeps the picture of its first entry.
    for (const ItemPrefab& p : itemPrefabsList)
        itemImages.try_emplace(SpawnObjectIdentityName(p.itemName), p.itemImage);
    // The reset comes before the load: it deletes the stored text, so LoadInventory then finds no
    // key and the inventory starts empty. Clearing the flag makes one request reset only once.
    if (TitleScreenManager::IsresetSurvivalData) {
        TitleScreenManager::IsresetSurvivalData = false;
        ResetInventory();
    }
    LoadInventory();
}

SceneObject* NewInventorySystem::tile(const std::string& itemName) const {
    auto it = inventoryObjects.find(itemName);
    return it == inventoryObjects.end() ? nullptr : it->second.Get();
}

// The count changes before the tile does, because UpdateItemCounter reads the number back from
// inventoryData. A refused kind returns early and nothing is saved.
void NewInventorySystem::AddItem(SpawnObjectIdentity itemEnum) {
    const std::string name = SpawnObjectIdentityName(itemEnum);
    if (!itemImages.contains(name)) {
        Log::Warning("Item '{}' not found in the image list! Add it in the Inspector.", name);
        return;
    }
    if (inventoryData.Contains(name)) {
        inventoryData.Set(name, AddOneSaturating(inventoryData.Get(name)));
        UpdateItemCounter(name);
    } else {
        inventoryData.Set(name, 1);
        CreateNewInventoryItem(name);
    }
    SaveInventory();
}

// A kind that is not counted is ignored without a save. Going from 2 to 1 only rewrites the tile's
// text; going from 1 removes the tile and the entry, so the same kind picked up later gets a new
// tile and moves to the end of the saved order.
void NewInventorySystem::RemoveItem(SpawnObjectIdentity itemEnum) {
    const std::string name = SpawnObjectIdentityName(itemEnum);
    if (!inventoryData.Contains(name)) return;
    if (inventoryData.Get(name) > 1) {
        inventoryData.Set(name, inventoryData.Get(name) - 1);
        UpdateItemCounter(name);
    } else {
        // A counted kind can lack a tile when CreateNewInventoryItem failed for it, so the lookup
        // may find nothing and the count is still erased below.
        if (auto it = inventoryObjects.find(name); it != inventoryObjects.end()) {
            Destroy(it->second.Get());
            inventoryObjects.erase(it);
        }
        inventoryData.Erase(name);
    }
    SaveInventory();
}

// Makes the tile of a kind, or just refreshes the one it has. Every failure is logged and leaves
// the count alone, so the item stays in the inventory and is saved even when it cannot be shown.
void NewInventorySystem::CreateNewInventoryItem(const std::string& itemName) {
    if (tile(itemName)) {
        UpdateItemCounter(itemName);
        return;
    }
    // Stays null both without a prefab and when instantiating fails, so one error message covers
    // the two.
    SceneObject* copy = nullptr;
    if (inventoryItemPrefab) {
        SceneObject* panel = contentPanel.Get();
        Transform* parent = panel ? &panel->transform() : nullptr;
        // At the panel's own place: the panel's layout moves the tile to its cell.
        copy = Instantiate(inventoryItemPrefab, parent ? parent->position() : glm::vec3(0.0f),
                           parent ? parent->rotation() : glm::quat(1, 0, 0, 0), parent);
    }
    if (!copy) {
        Log::Error("Failed to instantiate prefab for {}!", itemName);
        return;
    }
    // ItemTileLayout passes over inactive children, so an inactive tile would be given no cell.
    copy->SetActive(true);
    // The panel may be closed (inactive) while items are picked up.
    Image* image = copy->GetComponentInChildren<Image>(/*includeInactive=*/true);
    Text* text = CountText(*copy);
    auto picture = itemImages.find(itemName);
    if (!image) {
        Log::Error("Image component missing in inventory prefab! Make sure the prefab has an "
                   "Image.");
        return;
    }
    if (!text) {
        Log::Error("Text component missing in inventory prefab! Make sure the prefab has a Text "
                   "in the last child.");
        return;
    }
    if (picture == itemImages.end() || !picture->second) {
        Log::Error("Sprite for {} not found! Ensure it is assigned in itemPrefabsList.", itemName);
        return;
    }
    image->sprite = picture->second;
    text->text = std::to_string(1); // the first of its kind
    // Registered last, so tile() finds only tiles that have their picture and text.
    inventoryObjects[itemName] = copy->ref();
}

// Does nothing for a kind without a tile.
void NewInventorySystem::UpdateItemCounter(const std::string& itemName) {
    SceneObject* t = tile(itemName);
    if (!t) return;
    if (Text* text = CountText(*t)) text->text = TileCountText(inventoryData.Get(itemName));
}

// Writes the whole inventory each time, in the order the kinds were first counted.
void NewInventorySystem::SaveInventory() {
    Preferences::SetString(SaveKey, InventorySave::From(inventoryData).ToJson());
    Preferences::Save();
}

// Without a stored text this returns before anything is touched. An unreadable text leaves the
// inventory empty, while a readable one loses only the entries that Counts turns down.
void NewInventorySystem::LoadInventory() {
    if (!Preferences::HasKey(SaveKey)) return;
    const std::string text = Preferences::GetString(SaveKey);
    std::string why;
    std::optional<InventorySave> save = InventorySave::FromJson(text, &why);
    inventoryData.Clear();
    if (!save) {
        // Kept aside rather than lost to the next save, so the items can still be recovered.
        Log::Warning("Inventory: the stored \"{}\" text cannot be read ({}); it is kept as \"{}\" "
                     "and the inventory starts empty",
                     SaveKey, why, kDamagedKey);
        // The text is copied under the other key before its own key is deleted, replacing any
        // damaged text kept there earlier.
        Preferences::SetString(kDamagedKey, text);
        Preferences::DeleteKey(SaveKey);
        Preferences::Save();
        return;
    }
    // The game only ever stores kinds it has pictures for, each with a count of one or more; a
    // text edited by hand may hold anything, and must neither stall the start nor show tiles
    // that mean nothing.
    InventorySkips skipped;
    inventoryData = save->Counts(
        [this](const std::string& name) { return itemImages.contains(name); }, kMaxKinds, &skipped);
    if (skipped.total() > 0)
        Log::Warning("Inventory: the stored \"{}\" text holds {} entries of unknown kinds, {} with "
                     "a negative count and {} beyond the {} kinds shown; they are left out",
                     SaveKey, skipped.unknown, skipped.negative, skipped.beyondCap, kMaxKinds);
    // A new tile always reads 1, so the counter is updated straight after to show the loaded
    // number. Neither call changes inventoryData, which this loop is walking.
    for (const auto& [name, count] : inventoryData) {
        CreateNewInventoryItem(name);
        UpdateItemCounter(name);
    }
}

// Tiles are destroyed before the map is cleared, since the map is how they are found. A text kept
// under kDamagedKey is left in place.
void NewInventorySystem::ResetInventory() {
    inventoryData.Clear();
    for (auto& [name, t] : inventoryObjects) Destroy(t.Get());
    inventoryObjects.clear();
    Preferences::DeleteKey(SaveKey);
    Preferences::Save();
    Log::Info("Inventory has been reset.");
}

namespace {

// What the player picks up goes into the collected-items inventory, when the game has one.
[[maybe_unused]] const bool kPlayerLinked = [] {
    // Registered during static initialization, before an inventory has woken, so Instance is
    // looked up at each call instead of being captured.
    PlayerLinks::Creatures().addCollectedItem = [](SpawnObjectIdentity kind) {
        NewInventorySystem* inventory = NewInventorySystem::Instance.Get();
        if (inventory) inventory->AddItem(kind);
        // Tells whether an inventory exists, not whether it took the item: a kind refused for lack
        // of a picture still gives true.
        return inventory != nullptr;
    };
    return true;
}();

} // namespace
