#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// A file the system will not hand over (a symlink loop here; no permission or an I/O error
// elsewhere) says nothing about its content: consent, coins and items must survive this game.
TEST(PreferencesTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    TempDir dir;
    const auto loop = dir / "prefs.json";
    std::filesystem::create_symlink("prefs.json", loop);
    const auto folder = dir / "folder.json";
    std::filesystem::create_directory(folder);
    for (const auto& path : {loop, folder}) {
        SCOPED_TRACE(path.filename().string());
        LogCapture log;
        Preferences::SetPath(path);
        EXPECT_EQ(Preferences::GetInt("PPAccept", -1), -1) << "defaults in memory";
        Preferences::SetInt("Coins", 3);
        EXPECT_EQ(Preferences::GetInt("Coins"), 3) << "the game plays on";
        EXPECT_FALSE(Preferences::Save());
        EXPECT_FALSE(Preferences::Save()) << "said once";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".bad"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(loop));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// What the game does not read is not its to drop: flags, fractions, lists, objects and integers
// wider than 64 bits go back into the file as it spelled them.
TEST(PreferencesTest, ValuesTheGameDoesNotReadAreKeptAsTheFileHeldThem) {
    TempDir dir;
    auto path = dir / "prefs.json";
    const std::string odd[] = {R"("flag": true)",
                               R"("ratio": 1.10)",
                               R"("list": [1, "two", {"3": []}])",
                               R"("nested": {"a" : {"b": null}})",
                               R"("huge": 123456789012345678901234567890)",
                               R"("tiny": -1e-400)",
                               R"("tab\tkey": false)"};
    std::string text = "{\"Coins\": 4";
    for (const std::string& o : odd) text += ",\n\t" + o;
    text += "}";
    std::ofstream(path) << text;
    Preferences::SetPath(path);
    EXPECT_FALSE(Preferences::HasKey("flag")) << "neither a whole number nor a text";
    Preferences::SetInt("Coins", 5);
    ASSERT_TRUE(Preferences::Save());
    const std::string saved = ReadText(path);
    for (const std::string& o : odd) {
        const std::string value = o.substr(o.find(':') + 1);
        EXPECT_NE(saved.find(value.substr(value.find_first_not_of(' '))), std::string::npos)
            << o << " in\n"
            << saved;
    }
    EXPECT_TRUE(nlohmann::json::accept(saved)) << saved;
    Preferences::SetPath(path);
    EXPECT_EQ(Preferences::GetInt("Coins"), 5);
    // Written by the game, a key of that name takes the game's value.
    Preferences::SetString("flag", "now a text");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetPath(path);
    EXPECT_EQ(Preferences::GetString("flag"), "now a text");
    EXPECT_EQ(ReadText(path).find("true"), std::string::npos);
}

} // namespace
