#pragma once
#include <cstdint>
#include <string>

// The kinds of object the player can pick up. The names are also the texts under which the
// collected-items inventory counts and saves them, spelled exactly so, case included.
enum class SpawnObjectIdentity : int32_t {
    None = 0,
    CowLeather = 1,
    Bone = 2,
    Meat = 3,
    Egg = 4,
    LegPiece = 5,
    Magic = 6,
    green = 7,
    Stone = 8,
    Star = 9,
    Health = 10,
    Coins = 11,
};

inline constexpr int kSpawnObjectIdentityCount = 12;

// The kind's name; a value outside the enumeration reads as its decimal number, so that it can
// never be mistaken for a real kind.
std::string SpawnObjectIdentityName(SpawnObjectIdentity kind);
