#include "engine/io/Preferences.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

// Ints and texts share one namespace of keys, as a key holds one value of one kind.
struct Store {
    std::filesystem::path path = "preferences.json";
    bool loaded = false;
    bool dirty = false;
    nlohmann::json values = nlohmann::json::object();
};

Store& S() {
    static Store s;
    return s;
}

constexpr uint64_t kMaxFileBytes = 16u << 20;

void Load() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.values = nlohmann::json::object();
    std::error_code ec;
    if (int n = RemoveLeftoverTemporaries(s.path); n > 0)
        Log::Info("Preferences: removed {} temporary file(s) left by interrupted writes", n);
    if (!std::filesystem::exists(s.path, ec)) return;
    std::string err;
    auto bytes = ReadWholeFile(s.path, &err, kMaxFileBytes);
    std::string why;
    if (bytes) {
        auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (j.is_discarded()) {
            why = "it is not valid JSON";
        } else if (!j.is_object()) {
            why = "it does not hold a set of keys";
        } else {
            // Keep only well-formed entries; one odd value does not cost the others.
            for (auto& [k, v] : j.items()) {
                if (v.is_number_integer() || v.is_string())
                    s.values[k] = v;
                else
                    Log::Warning("Preferences: ignoring \"{}\", which is neither a number nor a "
                                 "text",
                                 k);
            }
            return;
        }
    } else {
        why = err;
    }
    auto bad = KeepAside(s.path);
    Log::Warning("Preferences file {} could not be read ({}); starting with empty preferences{}",
                 s.path.string(), why,
                 bad.empty() ? "" : ", the old file is kept as " + bad.string());
}

} // namespace

int32_t Preferences::GetInt(std::string_view key, int32_t def) {
    Load();
    auto it = S().values.find(std::string(key));
    if (it == S().values.end() || !it->is_number_integer()) return def;
    // The file may hold any integer JSON can spell; one that no int holds is not ours to wrap.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                          : it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
    if (!fits) {
        Log::Warning("Preferences: \"{}\" holds {}, outside the range of a 32-bit integer; using "
                     "{}",
                     key, it->dump(), def);
        return def;
    }
    return static_cast<int32_t>(it->get<int64_t>());
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    Load();
    S().values[std::string(key)] = value;
    S().dirty = true;
}

std::string Preferences::GetString(std::string_view key, std::string_view def) {
    Load();
    auto it = S().values.find(std::string(key));
    if (it == S().values.end() || !it->is_string()) return std::string(def);
    return it->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Load();
    S().values[std::string(key)] = std::string(value);
    S().dirty = true;
}

bool Preferences::HasKey(std::string_view key) {
    Load();
    return S().values.contains(std::string(key));
}

void Preferences::DeleteKey(std::string_view key) {
    Load();
    if (S().values.erase(std::string(key)) > 0) S().dirty = true;
}

void Preferences::DeleteAll() {
    Load();
    S().values = nlohmann::json::object();
    S().dirty = true;
}

bool Preferences::unsaved() {
    return S().loaded && S().dirty;
}

bool Preferences::Save() {
    Store& s = S();
    if (!s.loaded || !s.dirty) return true;
    std::string text = s.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string err;
    if (!WriteFileAtomically(s.path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                             &err)) {
        Log::Error("Preferences could not be saved: {}", err);
        return false;
    }
    s.dirty = false;
    return true;
}

void Preferences::SetPath(const std::filesystem::path& path) {
    Store& s = S();
    s.path = path;
    s.loaded = false;
    s.dirty = false;
    s.values = nlohmann::json::object();
}

std::filesystem::path Preferences::Path() {
    return S().path;
}

} // namespace engine
