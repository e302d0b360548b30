// Feeds arbitrary bytes to the preference reader as its file. Whatever it reads must save and
// read back the same, key by key; a file it rejects must leave it empty and working.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

using engine::Preferences;
namespace fs = std::filesystem;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// A folder of the process's own, in memory where the system has such a place.
const fs::path& Folder() {
    static const fs::path dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("blockvale-prefs-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] { fs::remove_all(Folder()); });
        return d;
    }();
    return dir;
}

struct Seen {
    bool has;
    int32_t number;
    std::string text;
};

Seen Look(const std::string& key) {
    return {Preferences::HasKey(key), Preferences::GetInt(key, -7),
            Preferences::GetString(key, "-")};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false); // every rejected file is logged; keep the run readable
        return true;
    }();
    (void)quiet;
    const fs::path dir = Folder();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const fs::path file = dir / "preferences.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // The keys the game uses, and whatever keys the bytes name.
    std::vector<std::string> keys = {"Coins",    "Star", "NewInventory", "RemoveAds", "Score",
                                     "PPAccept", ""};
    auto j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!j.is_discarded() && j.is_object())
        for (auto& [k, v] : j.items())
            if (keys.size() < 64) keys.push_back(k);

    Preferences::SetPath(file);
    std::vector<Seen> before;
    for (const std::string& k : keys) before.push_back(Look(k));

    const std::string marker = "fuzz marker";
    Preferences::SetInt(marker, 12345);
    Check(Preferences::Save());
    Preferences::SetPath(file);
    Check(Preferences::GetInt(marker) == 12345);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == marker) continue;
        const Seen now = Look(keys[i]);
        Check(now.has == before[i].has && now.number == before[i].number &&
              now.text == before[i].text);
    }
    return 0;
}
