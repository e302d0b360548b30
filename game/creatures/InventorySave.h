#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/creatures/ItemCounts.h"

// What InventorySave::Counts left out of a stored text.
struct InventorySkips {
    size_t unknown = 0;   // names of no kind the game shows
    size_t negative = 0;  // counts below zero
    size_t beyondCap = 0; // kinds past the most that are taken
    size_t total() const { return unknown + negative + beyondCap; }
};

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
    // The counts the entries give, in their order, for the names `known` accepts: a later entry
    // of a name sets its count in the first one's place, a count of 0 forgets the name, and
    // negative counts, unknown names and new names past `maxKinds` are left out (and counted
    // in `skipped`).
    ItemCounts Counts(const std::function<bool(const std::string&)>& known, size_t maxKinds,
                      InventorySkips* skipped = nullptr) const;
};
