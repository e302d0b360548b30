/*
 * Builds the ad settings by starting from the built-in defaults and letting a JSON file replace
 * them one value at a time. `Load` reads the bytes, `ReadObject` checks nesting and then parses,
 * and the `ReadText` and `ReadNumber` calls copy each accepted value into the result. A value that
 * is refused costs one warning and leaves the others untouched. `ApplyMode` works on settings that
 * already exist and overwrites part of their simulation, so it has to follow `Load` to win over
 * the file.
 */
#include "game/ads/AdSettings.h"

#include <cmath>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "game/ads/AdNetworkManager.h"
#include "game/ads/MyGlobalValues.h"
#include "game/state/GameState.h"

using engine::Log;

namespace QuillonPkg {

std::string& AdSettings::commandLineMode = GameState::ads.commandLineMode;

AdSettings::AdSettings()
    : appKey(AdNetworkManager::kPlaceholderId), bannerId(AdNetworkManager::kPlaceholderId),
      interstitialId(AdNetworkManager::kPlaceholderId),
      rewardedId(AdNetworkManager::kPlaceholderId),
      moreGamesLink(MyGlobalValues::kDefaultMoreGamesLink),
      privacyPolicyLink(MyGlobalValues::kDefaultPrivacyPolicyLink) {}

namespace {

// `out` comes in holding the default and is written only when the key holds a non-empty string. An
// absent key is silent, while a wrong type or an empty string is logged with the value that stays
// in use.
void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string() && !it->get<std::string>().empty())
        out = it->get<std::string>();
    else
        Log::Warning("{}: \"{}\" should be a non-empty text; using \"{}\"", AdSettings::kFileName,
                     key, out);
}

// A value that is not a number becomes NAN, so one `isfinite` test refuses wrong types along with
// unusable numbers. With the range 0 to 1, a value of 1.5 is logged and `out` keeps what it held.
void ReadNumber(const nlohmann::json& j, const char* key, float lo, float hi, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    const double v = it->is_number() ? it->get<double>() : NAN;
    if (std::isfinite(v) && v >= lo && v <= hi)
        out = static_cast<float>(v);
    else
        Log::Warning("{}: \"{}\" should be a number from {} to {}; using {}", AdSettings::kFileName,
                     key, lo, hi, out);
}

// Scans the raw text without building anything, so the cost of a deep nest is never paid. Brackets
// inside strings do not count, and a backslash skips the next character so that an escaped quote
// does not end the string. With a limit of 1, `[[1]]` reaches depth 2 at its second bracket and is
// refused there.
bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<nlohmann::json> AdSettings::ReadObject(std::span<const uint8_t> bytes,
                                                     std::string* why) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The settings are one flat object; a deep nest is no settings file, and is refused before
    // the parser builds it.
    if (NestedDeeperThan(text, kMaxNesting)) {
        *why = "it is nested more than " + std::to_string(kMaxNesting) + " levels deep";
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value. Arrays and
    // bare values parse well but are refused too, since the readers look keys up in an object.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        *why = "it is not a JSON object";
        return std::nullopt;
    }
    return j;
}

AdSettings AdSettings::Load(const std::filesystem::path& file) {
    AdSettings s;
    // The save file's rules: the kind is checked before opening (a pipe would block the start),
    // the size is capped, and whatever goes wrong costs one line and the defaults.
    std::string err;
    engine::ReadFailure failure = engine::ReadFailure::None;
    std::optional<std::vector<uint8_t>> bytes =
        engine::ReadWholeFile(file, &err, kMaxFileBytes, &failure);
    // Having no settings file is normal, so this is the one failure that logs nothing.
    if (failure == engine::ReadFailure::NotFound) return s;
    std::optional<nlohmann::json> read;
    // When the read failed, `ReadObject` is skipped and `err` still holds the read's reason for
    // the warning below.
    if (bytes) read = ReadObject(*bytes, &err);
    if (!read) {
        Log::Warning("{} cannot be used ({}); the ad settings keep their defaults", file.string(),
                     err);
        return s;
    }
    const nlohmann::json& j = *read;
    ReadText(j, "appKey", s.appKey);
    ReadText(j, "bannerId", s.bannerId);
    ReadText(j, "interstitialId", s.interstitialId);
    ReadText(j, "rewardedId", s.rewardedId);
    ReadText(j, "moreGamesLink", s.moreGamesLink);
    ReadText(j, "privacyPolicyLink", s.privacyPolicyLink);
    engine::AdSimulation& sim = s.simulation;
    ReadNumber(j, "fillRate", 0.0f, 1.0f, sim.fillRate);
    ReadNumber(j, "failureRate", 0.0f, 1.0f, sim.failureRate);
    ReadNumber(j, "latency", 0.0f, 60.0f, sim.latency);
    ReadNumber(j, "closeDelay", 0.0f, 60.0f, sim.closeDelay);
    ReadNumber(j, "rewardedLength", 0.1f, 300.0f, sim.rewardedLength);
    // The seed passes through a float to share the range check. Whole numbers up to 1e6 are below
    // 2^24, so a float holds them exactly; a fraction is cut off, 12.7 giving 12.
    float seed = static_cast<float>(sim.seed);
    ReadNumber(j, "seed", 0.0f, 1e6f, seed);
    sim.seed = static_cast<uint32_t>(seed);
    return s;
}

// Only the fields named in the chosen branch change: "fail" keeps the fill rate, and "off" keeps
// both rates. An unknown word changes nothing.
bool AdSettings::ApplyMode(std::string_view mode) {
    if (mode == "fill") {
        simulation.available = true;
        simulation.fillRate = 1.0f;
        simulation.failureRate = 0.0f;
    } else if (mode == "fail") {
        simulation.available = true;
        simulation.failureRate = 1.0f;
    } else if (mode == "off") {
        simulation.available = false;
    } else {
        return false;
    }
    return true;
}

} // namespace QuillonPkg
