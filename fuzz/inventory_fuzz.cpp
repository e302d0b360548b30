// Feeds arbitrary text to the collected-items inventory's stored form, as the "NewInventory"
// preference would hold it. What it accepts must write back to a text that reads the same; the
// counts it brings in must be known kinds with positive counts, no more kinds than the cap, and
// each count must fit its tile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/creatures/InventorySave.h"
#include "game/creatures/TileCountText.h"
#include "game/items/SpawnObjectIdentity.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Known(const std::string& name) {
    // The kinds that reach the inventory, by their saved names.
    for (int k = 0; k <= 8; ++k)
        if (name == SpawnObjectIdentityName(static_cast<SpawnObjectIdentity>(k))) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<InventorySave> save = InventorySave::FromJson(text, &why);
    if (!save) {
        Check(!why.empty());
        return 0;
    }
    // Written and read back, the record is the same.
    std::optional<InventorySave> again = InventorySave::FromJson(save->ToJson(), &why);
    Check(again && again->itemsList.size() == save->itemsList.size());
    for (size_t i = 0; i < save->itemsList.size(); ++i)
        Check(again->itemsList[i].itemName == save->itemsList[i].itemName &&
              again->itemsList[i].count == save->itemsList[i].count);

    constexpr size_t kCap = 4;
    InventorySkips skipped;
    const ItemCounts counts = save->Counts(Known, kCap, &skipped);
    Check(counts.size() <= kCap);
    Check(skipped.total() <= save->itemsList.size());
    for (const auto& [name, count] : counts) {
        Check(Known(name) && count > 0);
        Check(TileCountText(count).size() <= 4);
    }
    return 0;
}
