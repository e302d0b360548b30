#pragma once
#include <cstdint>

namespace engine {

// Which parts of a character controller's capsule touched something during a move.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// True when `flags` has any of the bits of `part`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags part) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(part)) != 0;
}

} // namespace engine
