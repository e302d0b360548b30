#include <fstream>

#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using engine::Preferences;

namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PreferencesTest, RoundTripThroughTheFile) {
    TempDir dir;
    Preferences::SetPath(dir / "prefs.json");
    EXPECT_FALSE(Preferences::HasKey("Coins"));
    EXPECT_EQ(Preferences::GetInt("Coins", 5), 5);
    Preferences::SetInt("Coins", 120);
    Preferences::SetInt("Neg", -7);
    Preferences::SetString("NewInventory", "{\"items\":[]}");
    Preferences::SetString("Gone", "x");
    Preferences::DeleteKey("Gone");
    ASSERT_TRUE(Preferences::Save());

    Preferences::SetPath(dir / "prefs.json"); // forget the memory copy, read the file again
    EXPECT_EQ(Preferences::GetInt("Coins"), 120);
    EXPECT_EQ(Preferences::GetInt("Neg"), -7);
    EXPECT_EQ(Preferences::GetString("NewInventory"), "{\"items\":[]}");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    // A key read as the other kind gives the default, not garbage.
    EXPECT_EQ(Preferences::GetInt("NewInventory", -1), -1);
    EXPECT_EQ(Preferences::GetString("Coins", "none"), "none");
    Preferences::DeleteAll();
    Preferences::Save();
    Preferences::SetPath(dir / "prefs.json");
    EXPECT_FALSE(Preferences::HasKey("Coins"));
}

TEST(PreferencesTest, DamagedFilesAreKeptAsideAndReadAsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    for (const Case& c :
         {Case{"truncated", "{\"Coins\": 12"}, Case{"binary", std::string("\x00\xff\x10", 3)},
          Case{"not an object", "[1,2,3]"}}) {
        TempDir dir;
        auto path = dir / "prefs.json";
        std::ofstream(path, std::ios::binary) << c.content;
        LogCapture log;
        Preferences::SetPath(path);
        EXPECT_FALSE(Preferences::HasKey("Coins")) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.name;
        EXPECT_EQ(ReadText(dir / "prefs.json.bad"), c.content) << c.name;
        // The next save writes a good file beside the kept one.
        Preferences::SetInt("Star", 3);
        ASSERT_TRUE(Preferences::Save());
        Preferences::SetPath(path);
        EXPECT_EQ(Preferences::GetInt("Star"), 3) << c.name;
    }
}

TEST(PreferencesTest, OddEntriesAreDroppedOneByOne) {
    TempDir dir;
    auto path = dir / "prefs.json";
    std::ofstream(path) << R"({"Coins": 4, "Weird": [1], "Big": 99999999999, "Name": "a"})";
    Preferences::SetPath(path);
    EXPECT_EQ(Preferences::GetInt("Coins"), 4);
    EXPECT_EQ(Preferences::GetString("Name"), "a");
    EXPECT_FALSE(Preferences::HasKey("Weird"));
    EXPECT_EQ(Preferences::GetInt("Big", -1), -1); // out of range for a 32-bit value
}

TEST(PreferencesTest, FailedSaveKeepsTheOldFile) {
    TempDir dir;
    auto path = dir / "prefs.json";
    Preferences::SetPath(path);
    Preferences::SetInt("Coins", 1);
    ASSERT_TRUE(Preferences::Save());
    std::string before = ReadText(path);
    Preferences::SetPath(dir / "missing-folder" / "prefs.json");
    Preferences::SetInt("Coins", 2);
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(ReadText(path), before);
}

} // namespace
