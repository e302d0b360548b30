/*
 * Looks a kind's name up by its numeric value, so the table must keep the enumeration's order.
 */
#include "game/items/SpawnObjectIdentity.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, kSpawnObjectIdentityCount> kNames = {
    "None",  "CowLeather", "Bone",  "Meat", "Egg",    "LegPiece",
    "Magic", "green",      "Stone", "Star", "Health", "Coins",
};

} // namespace

std::string SpawnObjectIdentityName(SpawnObjectIdentity kind) {
    const auto i = static_cast<int32_t>(kind);
    // Tested while still signed: as a size_t a negative value would become a huge index.
    if (i < 0 || i >= kSpawnObjectIdentityCount) return std::to_string(i);
    return std::string(kNames[static_cast<size_t>(i)]);
}
