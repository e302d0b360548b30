#pragma once
#include <filesystem>
#include <string>
#include <string_view>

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
    static AdSettings Load(const std::filesystem::path& file);
    // "fill": every request brings an ad; "fail": every load fails; "off": the network is
    // switched off. False for anything else.
    bool ApplyMode(std::string_view mode);

    // The `--ads` value of this run; empty when not given.
    static std::string commandLineMode;
};

} // namespace QuillonPkg
