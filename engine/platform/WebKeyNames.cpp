/*
 * Turns a browser key code into an engine name by its shape for letters, digits and F1 to F24, and
 * by a search through a fixed table for the rest.
 */
#include "engine/platform/WebKeyNames.h"

#include <array>
#include <utility>

namespace engine {

std::string WebKeyName(std::string_view code) {
    // Letters and digits are the bulk; their engine names are the character itself.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return std::string(1, static_cast<char>(code[3] - 'A' + 'a'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return std::string(1, code[5]);
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        const std::string_view n = code.substr(1);
        const bool digits = n.find_first_not_of("0123456789") == std::string_view::npos;
        // The length check leaves one or two characters in n, so n[0] exists and stoi gets at most
        // 99. "F12" gives "f12"; "F0", "F05" and "F25" fall through and end as an empty name.
        if (digits && n[0] != '0' && std::stoi(std::string(n)) <= 24) return "f" + std::string(n);
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNamed{{
        {"Space", "space"},
        {"Enter", "return"},
        {"NumpadEnter", "keypad enter"},
        {"Escape", "escape"},
        {"Tab", "tab"},
        {"Backspace", "backspace"},
        {"Delete", "delete"},
        {"ShiftLeft", "left shift"},
        {"ShiftRight", "right shift"},
        {"ControlLeft", "left ctrl"},
        {"ControlRight", "right ctrl"},
        {"AltLeft", "left alt"},
        {"AltRight", "right alt"},
        {"ArrowUp", "up"},
        {"ArrowDown", "down"},
        {"ArrowLeft", "left"},
        {"ArrowRight", "right"},
        {"Minus", "-"},
        {"Equal", "="},
        {"Comma", ","},
        {"Period", "."},
        {"Slash", "/"},
    }};
    for (const auto& [from, to] : kNamed)
        if (from == code) return std::string(to);
    // "Numpad7", for one, fits no shape and has no entry; on the empty name WebPlatform::OnKey
    // leaves the key to the browser.
    return {};
}

} // namespace engine
