/*
 * Holds the browser's key codes and the desktop's scancodes to one naming. Each table row pairs a
 * page code with the SDL scancode of the same physical key, and the two lookups, WebKeyName and
 * EngineKeyName, must agree on it. A second list feeds codes that only resemble known ones.
 */
#include <gtest/gtest.h>

#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WebKeyNames.h"

using namespace engine;

// The game reads one set of key names; the page's keys must come out as the desktop's do.
TEST(WebKeyNamesTest, MatchTheDesktopNamesForTheSameKeys) {
    const struct {
        const char* code;
        SDL_Scancode key;
    } cases[] = {
        {"KeyA", SDL_SCANCODE_A},
        {"KeyW", SDL_SCANCODE_W},
        {"KeyZ", SDL_SCANCODE_Z},
        {"Digit0", SDL_SCANCODE_0},
        {"Digit9", SDL_SCANCODE_9},
        {"Space", SDL_SCANCODE_SPACE},
        {"Enter", SDL_SCANCODE_RETURN},
        {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
        {"Escape", SDL_SCANCODE_ESCAPE},
        {"Tab", SDL_SCANCODE_TAB},
        {"Backspace", SDL_SCANCODE_BACKSPACE},
        {"Delete", SDL_SCANCODE_DELETE},
        {"ShiftLeft", SDL_SCANCODE_LSHIFT},
        {"ShiftRight", SDL_SCANCODE_RSHIFT},
        {"ControlLeft", SDL_SCANCODE_LCTRL},
        {"ControlRight", SDL_SCANCODE_RCTRL},
        {"AltLeft", SDL_SCANCODE_LALT},
        {"AltRight", SDL_SCANCODE_RALT},
        {"ArrowUp", SDL_SCANCODE_UP},
        {"ArrowDown", SDL_SCANCODE_DOWN},
        {"ArrowLeft", SDL_SCANCODE_LEFT},
        {"ArrowRight", SDL_SCANCODE_RIGHT},
        {"F1", SDL_SCANCODE_F1},
        {"F11", SDL_SCANCODE_F11},
        {"F24", SDL_SCANCODE_F24},
        {"Minus", SDL_SCANCODE_MINUS},
        {"Equal", SDL_SCANCODE_EQUALS},
        {"Comma", SDL_SCANCODE_COMMA},
        {"Period", SDL_SCANCODE_PERIOD},
        {"Slash", SDL_SCANCODE_SLASH},
    };
    // No expected name is spelled out: the desktop lookup is the reference, so renaming a key
    // there needs the same change in WebKeyName.
    for (const auto& c : cases) EXPECT_EQ(WebKeyName(c.code), EngineKeyName(c.key)) << c.code;
}

TEST(WebKeyNamesTest, KeysWithoutANameStayTheBrowsers) {
    // Near misses that a loose prefix or number match would accept: F0 and F25 lie just outside F1
    // to F24, F01 has a leading zero, and F1x has a trailing letter.
    for (const char* code : {"", "Key", "Keya", "KeyAB", "Digit", "Digit10", "F", "F0", "F25",
                             "F01", "F1x", "MetaLeft", "Unidentified", "space"})
        EXPECT_EQ(WebKeyName(code), "") << '"' << code << '"';
}
