// Stored values an int cannot hold, and what interrupted writes leave behind.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using engine::Preferences;

namespace {

TEST(PreferencesRangeTest, ValuesOutsideThe32BitRangeReadAsTheDefault) {
    TempDir dir;
    auto path = dir / "prefs.json";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. Cut to 32 bits, 4294967295 would become -1 and 2147483648 would become -2147483648,
    // so such values have to be rejected, not cast.
    std::ofstream(path) << R"({"UMax": 18446744073709551615, "Above": 2147483648,
        "Below": -2147483649, "Low": -9223372036854775808, "Top": 2147483647,
        "Bottom": -2147483648, "Unsigned": 4294967295})";
    Preferences::SetPath(path);
    struct Case {
        const char* key;
        int32_t expected;
        bool warns;
    };
    for (Case c : {Case{"UMax", 5, true}, Case{"Above", 5, true}, Case{"Below", 5, true},
                   Case{"Low", 5, true}, Case{"Unsigned", 5, true}, Case{"Top", 2147483647, false},
                   Case{"Bottom", INT32_MIN, false}}) {
        // A fresh capture for each key, so every out-of-range read must give exactly one warning
        // of its own, and the two limits give none.
        LogCapture log;
        EXPECT_EQ(Preferences::GetInt(c.key, 5), c.expected) << c.key;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0) << c.key;
        if (c.warns) {
            EXPECT_TRUE(log.Contains(c.key)) << c.key;
        }
    }
}

TEST(PreferencesRangeTest, LeftoversOfInterruptedWritesAreRemovedOnFirstUse) {
    TempDir dir;
    auto path = dir / "prefs.json";
    std::ofstream(path) << R"({"Coins": 3})";
    std::ofstream(dir / "prefs.json.tmp012345") << "half a write";
    std::ofstream(dir / "prefs.json.tmpx") << "not ours";
    Preferences::SetPath(path);
    // The first read comes before the checks below, since it is the use that triggers the removal.
    EXPECT_EQ(Preferences::GetInt("Coins"), 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp012345"));
    // Sharing the prefix .tmp is not enough to be removed; the suffix has to look like one from a
    // write.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.tmpx"));
}

} // namespace
