#pragma once
#include <string>
#include <string_view>

namespace engine {

// The names under which Input knows keys: every key of a keyboard in the desktop backend's own
// lower-case spelling ("w", "space", "left shift", "keypad 7", "f11"), one word or several.
class KeyNames {
  public:
    // The name in lower case (ASCII letters only; other bytes stay as they are).
    static std::string Lower(std::string_view name);
    // Whether some key has this name; the name must already be in lower case.
    static bool IsKey(std::string_view lowerName);
};

} // namespace engine
