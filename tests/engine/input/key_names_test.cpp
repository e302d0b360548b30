/*
 * Checks that the script's key names agree with those the window reports, by walking through SDL's
 * scancodes and trying near misses.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/KeyNames.h"
#include "engine/platform/SdlPlatform.h"

using namespace engine;

namespace {

// A script can press every key the window can report, under the same name.
TEST(KeyNamesTest, EveryKeyTheWindowNamesIsAKey) {
    int named = 0;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        const std::string name = EngineKeyName(static_cast<SDL_Scancode>(sc));
        if (name.empty()) continue;
        ++named;
        EXPECT_TRUE(KeyNames::IsKey(name)) << "\"" << name << "\"";
    }
    // Guards against a pass in which nearly every name came back empty and was skipped.
    EXPECT_GT(named, 200);
}

TEST(KeyNamesTest, NamesThatAreNoKey) {
    // IsKey wants the normalised form, so capitals and doubled spaces fail.
    for (const char* name : {"", " ", "W", "Left Shift", "spce", "shift", "w # walk", "left  shift",
                             "ww", "\x7f", "\xc3\xa9"})
        EXPECT_FALSE(KeyNames::IsKey(name)) << "\"" << name << "\"";
    EXPECT_EQ(KeyNames::Lower("Left SHIFT"), "left shift");
    EXPECT_EQ(KeyNames::Lower("F11"), "f11");
}

} // namespace
