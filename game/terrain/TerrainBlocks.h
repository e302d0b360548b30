#pragma once
#include <cstdint>

// The block ids that world generation writes, by the role they play there.
namespace game::terrain_block {

inline constexpr uint8_t kAir = 0;
inline constexpr uint8_t kGround = 1;  // plain biome ground; trees stand on it, grass grows from it
inline constexpr uint8_t kGrass = 2;   // ground with air above, high enough for grass
inline constexpr uint8_t kRock = 3;    // dense terrain
inline constexpr uint8_t kBedrock = 4; // floor and dense outer walls; nothing replaces or digs it
inline constexpr uint8_t kAltGround = 6; // ground of the second biome
inline constexpr uint8_t kTrunk = 13;
inline constexpr uint8_t kLeaves = 14;
inline constexpr uint8_t kPlantSmall = 29; // common on low-noise grass
inline constexpr uint8_t kPlantA = 30;
inline constexpr uint8_t kPlantB = 31;

} // namespace game::terrain_block
