/*
 * Turns item counts into the stored JSON text and back. Saving runs From and then ToJson; loading
 * runs FromJson, which checks only the shape of the text, and then Counts, which applies the rules
 * about names, signs and the number of kinds. The two loading steps fail differently: one
 * malformed entry makes FromJson refuse the whole text, while Counts drops single entries and
 * tallies them.
 */
#include "game/creatures/InventorySave.h"

#include <limits>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

InventorySave InventorySave::From(const ItemCounts& counts) {
    InventorySave save;
    for (const auto& [name, count] : counts) save.itemsList.push_back({name, count});
    return save;
}

std::string InventorySave::ToJson() const {
    Json list = Json::array();
    for (const ItemEntry& e : itemsList) {
        Json entry = Json::object();
        entry["itemName"] = e.itemName;
        entry["count"] = e.count;
        list.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["itemsList"] = std::move(list);
    return root.dump();
}

namespace {

// Returns false so that a check can report and leave in one statement; a null `error` drops the
// reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Fills `out` only after both members have passed, so a refused entry leaves it as it was. A count
// written as 2.0 is refused too, since the parser holds it as a floating-point number.
bool ReadEntry(const Json& j, ItemEntry& out, std::string* error) {
    if (!j.is_object()) return Fail(error, "an entry is not an object");
    auto name = j.find("itemName");
    if (name == j.end() || !name->is_string())
        return Fail(error, "an entry has no \"itemName\" text");
    auto count = j.find("count");
    if (count == j.end() || !count->is_number_integer())
        return Fail(error, "an entry has no whole \"count\"");
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // An unsigned value above the signed range reads as negative here, and is refused with it.
    const int64_t n = count->is_number_unsigned() && count->get<uint64_t>() > uint64_t(hi)
                          ? lo - 1
                          : count->get<int64_t>();
    if (n < lo || n > hi) return Fail(error, "a \"count\" is outside the 32-bit range");
    out.itemName = name->get<std::string>();
    out.count = static_cast<int32_t>(n);
    return true;
}

} // namespace

std::optional<InventorySave> InventorySave::FromJson(const std::string& text, std::string* error) {
    // With exceptions off, a syntax error gives a discarded value, which has to be tested before
    // anything else is asked of it.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        Fail(error, "it is not JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        Fail(error, "it is not an object");
        return std::nullopt;
    }
    auto list = root.find("itemsList");
    if (list == root.end() || !list->is_array()) {
        Fail(error, "it has no \"itemsList\" array");
        return std::nullopt;
    }
    InventorySave save;
    for (const Json& j : *list) {
        ItemEntry e;
        if (!ReadEntry(j, e, error)) return std::nullopt;
        save.itemsList.push_back(std::move(e));
    }
    return save;
}

// Entries are applied in order, so Bone 2, Egg 1, Bone 5 gives Bone 5, Egg 1. The name is tested
// first: an unknown name with a negative count is tallied as unknown only. The cap holds back new
// names alone; at `maxKinds` a name already counted can still change, and a count of 0 frees a
// place for a later one.
ItemCounts InventorySave::Counts(const std::function<bool(const std::string&)>& known,
                                 size_t maxKinds, InventorySkips* skipped) const {
    InventorySkips dummy;
    InventorySkips& skip = skipped ? *skipped : dummy;
    skip = {};
    ItemCounts counts;
    for (const ItemEntry& e : itemsList) {
        if (!known(e.itemName))
            ++skip.unknown;
        else if (e.count < 0)
            ++skip.negative;
        else if (e.count == 0)
            counts.Erase(e.itemName);
        else if (!counts.Contains(e.itemName) && counts.size() >= maxKinds)
            ++skip.beyondCap;
        else
            counts.Set(e.itemName, e.count);
    }
    return counts;
}
