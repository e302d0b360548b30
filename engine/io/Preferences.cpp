#include "engine/io/Preferences.h"

#include <climits>
#include <map>
#include <string_view>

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
    // Entries of other kinds (flags, fractions, lists, ...), which the game does not read: kept
    // as the file spelled them, so that a save gives them back unchanged.
    std::map<std::string, std::string> foreign;
    // The file could not be read at all (no permission, an I/O error, not a file): it is left
    // as it is and never written over; the game plays on with what it holds in memory.
    bool keepFile = false;
    bool toldKeepFile = false;
};

Store& S() {
    static Store s;
    return s;
}

constexpr uint64_t kMaxFileBytes = 16u << 20;

size_t SkipSpace(std::string_view t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}

// `t[i]` opens a string; the index just past its closing quote.
size_t SkipString(std::string_view t, size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    return t.size();
}

// The index just past the value that starts at `t[i]`.
size_t SkipValue(std::string_view t, size_t i) {
    if (i >= t.size()) return i;
    if (t[i] == '"') return SkipString(t, i);
    if (t[i] == '{' || t[i] == '[') {
        int depth = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '"') {
                i = SkipString(t, i);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') {
                if (--depth == 0) return i + 1;
            }
            ++i;
        }
        return i;
    }
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ' ' && t[i] != '\t' &&
           t[i] != '\n' && t[i] != '\r')
        ++i;
    return i;
}

// Each member of the object `text` (already known to be well-formed JSON) with the text of its
// value as the file spells it; a later member of the same name wins, as in the parser.
std::map<std::string, std::string> RawMembers(std::string_view text) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3; // a byte-order mark
    i = SkipSpace(text, i);
    if (i >= text.size() || text[i] != '{') return out;
    ++i;
    while (true) {
        i = SkipSpace(text, i);
        if (i >= text.size() || text[i] != '"') return out;
        const size_t keyEnd = SkipString(text, i);
        auto key = nlohmann::json::parse(text.substr(i, keyEnd - i), nullptr, false);
        i = SkipSpace(text, keyEnd);
        if (i >= text.size() || text[i] != ':') return out;
        i = SkipSpace(text, i + 1);
        const size_t valueEnd = SkipValue(text, i);
        if (key.is_string())
            out[key.get<std::string>()] = std::string(text.substr(i, valueEnd - i));
        i = SkipSpace(text, valueEnd);
        if (i >= text.size() || text[i] != ',') return out;
        ++i;
    }
}

void Load() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.values = nlohmann::json::object();
    s.foreign.clear();
    std::error_code ec;
    if (int n = RemoveLeftoverTemporaries(s.path); n > 0)
        Log::Info("Preferences: removed {} temporary file(s) left by interrupted writes", n);
    std::string err;
    ReadFailure failure = ReadFailure::None;
    auto bytes = ReadWholeFile(s.path, &err, kMaxFileBytes, &failure);
    if (failure == ReadFailure::NotFound) return;
    if (failure == ReadFailure::NotRegular || failure == ReadFailure::Unreadable) {
        // Nothing says what the player has in it is damaged: consent, coins and items stay
        // there for a later start that can read them.
        s.keepFile = true;
        Log::Error("Preferences file {} cannot be used ({}); it is left as it is and not "
                   "written over, and this game starts with empty preferences",
                   s.path.string(), err);
        return;
    }
    std::string why;
    if (bytes) {
        auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (j.is_discarded()) {
            why = "it is not valid JSON";
        } else if (!j.is_object()) {
            why = "it does not hold a set of keys";
        } else {
            std::map<std::string, std::string> raw;
            for (auto& [k, v] : j.items()) {
                if (v.is_number_integer() || v.is_string()) {
                    s.values[k] = v;
                    continue;
                }
                if (raw.empty())
                    raw = RawMembers({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
                if (auto it = raw.find(k); it != raw.end() && !it->second.empty()) {
                    s.foreign[k] = it->second;
                    Log::Info("Preferences: \"{}\" is neither a whole number nor a text; the game "
                              "does not use it and keeps it as it is",
                              k);
                }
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
    // One that could not even be moved aside is not written over either.
    if (bad.empty()) s.keepFile = true;
}

// The file's text: the keys in order, two spaces in, the game's own values as JSON writes them
// and the others as the file held them.
std::string FileText(const Store& s) {
    std::map<std::string, std::string> entries = s.foreign;
    for (auto& [k, v] : s.values.items())
        entries[k] = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (entries.empty()) return "{}";
    std::string text = "{";
    bool first = true;
    for (const auto& [k, v] : entries) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ": ";
        text += v;
    }
    text += "\n}";
    return text;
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
    S().foreign.erase(std::string(key));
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
    S().foreign.erase(std::string(key));
    S().values[std::string(key)] = std::string(value);
    S().dirty = true;
}

bool Preferences::HasKey(std::string_view key) {
    Load();
    return S().values.contains(std::string(key));
}

void Preferences::DeleteKey(std::string_view key) {
    Load();
    const bool had = S().values.erase(std::string(key)) > 0;
    if (S().foreign.erase(std::string(key)) > 0 || had) S().dirty = true;
}

void Preferences::DeleteAll() {
    Load();
    S().values = nlohmann::json::object();
    S().foreign.clear();
    S().dirty = true;
}

bool Preferences::unsaved() {
    return S().loaded && S().dirty;
}

bool Preferences::Save() {
    Store& s = S();
    if (!s.loaded || !s.dirty) return true;
    if (s.keepFile) {
        if (!s.toldKeepFile)
            Log::Error("Preferences are not saved: {} could not be read at start and is not "
                       "written over",
                       s.path.string());
        s.toldKeepFile = true;
        return false;
    }
    const std::string text = FileText(s);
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
    s.foreign.clear();
    s.keepFile = false;
    s.toldKeepFile = false;
}

std::filesystem::path Preferences::Path() {
    return S().path;
}

} // namespace engine
