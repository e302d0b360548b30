#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: integers and texts under string keys, kept in one JSON file
// ("preferences.json" in the data folder unless SetPath says otherwise). The file is read on
// first use and written by Save (and at quit); the write replaces the file atomically, so a crash
// after a Save never loses what was saved. A damaged file is logged, kept aside as "*.bad" and
// read as empty; one the system will not let be read (no permission, an I/O error, no regular
// file) is left in place and never written over, and the store starts empty in memory. Entries
// of other kinds than integers and texts are not offered to the game but are saved back as the
// file spelled them.
class Preferences {
  public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to its file when anything changed since the last write.
    static bool Save();
    // Something was set since the last Save.
    static bool unsaved();

    // Where the store lives; drops what is held in memory and reads the new file on next use.
    static void SetPath(const std::filesystem::path& path);
    static std::filesystem::path Path();
};

} // namespace engine
