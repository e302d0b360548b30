#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ads/AdSdk.h"

namespace QuillonPkg {

// The ad layer's settings: the SDK's application key and unit ids, the store and policy links,
// and how the simulated ad network answers. They come from "ads.json" in the data folder, where
// present, and `--ads` on the command line.
struct AdSettings {
    static constexpr const char* kFileName = "ads.json";

    std::string appKey;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    std::string moreGamesLink;
    std::string privacyPolicyLink;
    engine::AdSimulation simulation;

    AdSettings();

    // The settings in `file`; a missing file gives the defaults, a damaged file or a bad value
    // is logged and replaced by its default (the file itself is left as it is).
    // Anything but a regular file, one above kMaxFileBytes, one nested deeper than kMaxNesting
    // or that cannot be read gives the defaults and one log line.
    static AdSettings Load(const std::filesystem::path& file);
    // The settings object in a file's bytes; nothing, with the reason, when it is none.
    static std::optional<nlohmann::json> ReadObject(std::span<const uint8_t> bytes,
                                                    std::string* why);
    static constexpr uint64_t kMaxFileBytes = 64 * 1024;
    static constexpr int kMaxNesting = 16;
    // "fill": every request brings an ad; "fail": every load fails; "off": the network is
    // switched off. False for anything else.
    bool ApplyMode(std::string_view mode);

    // The `--ads` value of this run; empty when not given.
    static std::string& commandLineMode;
};

} // namespace QuillonPkg
