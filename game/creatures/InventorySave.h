#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/creatures/ItemCounts.h"

// One kind and its count as the collected-items inventory saves it.
struct ItemEntry {
    std::string itemName;
    int32_t count = 0;
};

// The saved form of the collected-items inventory: one entry per counted kind, in the order the
// kinds were first counted. Its JSON text is compact with the members in declaration order:
// {"itemsList":[{"itemName":"Bone","count":2}]}.
struct InventorySave {
    std::vector<ItemEntry> itemsList;

    static InventorySave From(const ItemCounts& counts);
    std::string ToJson() const;
    // The record of a stored text; nothing, with the reason in `error`, when the text is not
    // JSON, has no "itemsList" array, or holds an entry without a text name and a 32-bit count.
    static std::optional<InventorySave> FromJson(const std::string& text, std::string* error);
};
