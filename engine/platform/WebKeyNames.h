#pragma once
#include <string>
#include <string_view>

namespace engine {

// The engine's name for a browser key, from the event's layout-independent `code` ("KeyW",
// "ShiftLeft", "Space"): the same names the desktop backend gives ("w", "left shift", "space"),
// so the game reads one set of names everywhere. Empty for keys the engine has no name for.
std::string WebKeyName(std::string_view code);

} // namespace engine
