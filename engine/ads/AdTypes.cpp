/*
 * Turns the values the ad SDK hands out into text, for logs and, in allData, as JSON.
 */
#include "engine/ads/AdTypes.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

namespace engine {

std::string AdInfo::ToString() const {
    return fmt::format("{} unit \"{}\" from {} (revenue {:.4f})", adFormat, adUnitId, network,
                       revenue);
}

std::string AdError::ToString() const {
    return fmt::format("error {}: {}", code, message);
}

std::string ImpressionData::ToString() const {
    return fmt::format("impression of {} unit \"{}\"", ad.adFormat, ad.adUnitId);
}

std::string ImpressionData::allData() const {
    // The default json object sorts its keys, so the text begins with adFormat whatever the order
    // here. dump throws if a string is not valid UTF-8.
    nlohmann::json j = {{"adUnitId", ad.adUnitId},
                        {"adFormat", ad.adFormat},
                        {"network", ad.network},
                        {"revenue", ad.revenue}};
    return j.dump();
}

std::string AdSdkConfiguration::ToString() const {
    return fmt::format("user \"{}\", {}", userId, simulated ? "simulated" : "live");
}

std::string_view ToString(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopLeft:
        return "TopLeft";
    case BannerPosition::TopCenter:
        return "TopCenter";
    case BannerPosition::TopRight:
        return "TopRight";
    case BannerPosition::BottomLeft:
        return "BottomLeft";
    case BannerPosition::BottomCenter:
        return "BottomCenter";
    case BannerPosition::BottomRight:
        return "BottomRight";
    }
    // Only a value outside the enumeration gets here; it is named after the default position of
    // BannerConfig.
    return "TopLeft";
}

} // namespace engine
