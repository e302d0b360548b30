#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/KeyNames.h"
#include "engine/platform/SdlPlatform.h"

using namespace engine;

namespace {

// A script can press every key the window can report, under the same name.
TEST(KeyNamesTest, EveryKeyTheWindowNamesIsAKey) {
    int named = 0;
    auto check = [&](SDL_Keycode key) {
        const std::string name = EngineKeyName(key);
        if (name.empty()) return;
        ++named;
        EXPECT_TRUE(KeyNames::IsKey(name)) << "\"" << name << "\"";
    };
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        check(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(sc)));
    // Keys whose code is a character: the printable ones and the few control characters SDL uses.
    for (SDL_Keycode c = ' '; c < 127; ++c) check(c);
    for (SDL_Keycode c : {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_ESCAPE, SDLK_DELETE})
        check(c);
    EXPECT_GT(named, 250);
}

TEST(KeyNamesTest, NamesThatAreNoKey) {
    for (const char* name : {"", " ", "W", "Left Shift", "spce", "shift", "w # walk", "left  shift",
                             "ww", "\x7f", "\xc3\xa9"})
        EXPECT_FALSE(KeyNames::IsKey(name)) << "\"" << name << "\"";
    EXPECT_EQ(KeyNames::Lower("Left SHIFT"), "left shift");
    EXPECT_EQ(KeyNames::Lower("F11"), "f11");
}

} // namespace
