#include "game/ads/AdSettings.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/ads/AdNetworkManager.h"
#include "game/ads/MyGlobalValues.h"

using engine::Log;

namespace QuillonPkg {

std::string AdSettings::commandLineMode;

AdSettings::AdSettings()
    : appKey(AdNetworkManager::kPlaceholderId), bannerId(AdNetworkManager::kPlaceholderId),
      interstitialId(AdNetworkManager::kPlaceholderId),
      rewardedId(AdNetworkManager::kPlaceholderId),
      moreGamesLink(MyGlobalValues::kDefaultMoreGamesLink),
      privacyPolicyLink(MyGlobalValues::kDefaultPrivacyPolicyLink) {}

namespace {

void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string() && !it->get<std::string>().empty())
        out = it->get<std::string>();
    else
        Log::Warning("{}: \"{}\" should be a non-empty text; using \"{}\"", AdSettings::kFileName,
                     key, out);
}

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

} // namespace

AdSettings AdSettings::Load(const std::filesystem::path& file) {
    AdSettings s;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return s;
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("{} cannot be read as a JSON object; the ad settings keep their defaults",
                     file.string());
        return s;
    }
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
    float seed = static_cast<float>(sim.seed);
    ReadNumber(j, "seed", 0.0f, 1e6f, seed);
    sim.seed = static_cast<uint32_t>(seed);
    return s;
}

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
