#include <gtest/gtest.h>

#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WebKeyNames.h"

using namespace engine;

// The game reads one set of key names; the page's keys must come out as the desktop's do.
TEST(WebKeyNamesTest, MatchTheDesktopNamesForTheSameKeys) {
    const struct {
        const char* code;
        SDL_Keycode key;
    } cases[] = {
        {"KeyA", SDLK_a},
        {"KeyW", SDLK_w},
        {"KeyZ", SDLK_z},
        {"Digit0", SDLK_0},
        {"Digit9", SDLK_9},
        {"Space", SDLK_SPACE},
        {"Enter", SDLK_RETURN},
        {"NumpadEnter", SDLK_KP_ENTER},
        {"Escape", SDLK_ESCAPE},
        {"Tab", SDLK_TAB},
        {"Backspace", SDLK_BACKSPACE},
        {"Delete", SDLK_DELETE},
        {"ShiftLeft", SDLK_LSHIFT},
        {"ShiftRight", SDLK_RSHIFT},
        {"ControlLeft", SDLK_LCTRL},
        {"ControlRight", SDLK_RCTRL},
        {"AltLeft", SDLK_LALT},
        {"AltRight", SDLK_RALT},
        {"ArrowUp", SDLK_UP},
        {"ArrowDown", SDLK_DOWN},
        {"ArrowLeft", SDLK_LEFT},
        {"ArrowRight", SDLK_RIGHT},
        {"F1", SDLK_F1},
        {"F11", SDLK_F11},
        {"F24", SDLK_F24},
        {"Minus", SDLK_MINUS},
        {"Equal", SDLK_EQUALS},
        {"Comma", SDLK_COMMA},
        {"Period", SDLK_PERIOD},
        {"Slash", SDLK_SLASH},
    };
    for (const auto& c : cases) EXPECT_EQ(WebKeyName(c.code), EngineKeyName(c.key)) << c.code;
}

TEST(WebKeyNamesTest, KeysWithoutANameStayTheBrowsers) {
    for (const char* code : {"", "Key", "Keya", "KeyAB", "Digit", "Digit10", "F", "F0", "F25",
                             "F01", "F1x", "MetaLeft", "Unidentified", "space"})
        EXPECT_EQ(WebKeyName(code), "") << '"' << code << '"';
}
