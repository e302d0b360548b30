#pragma once
#include <nlohmann/json.hpp>

// Adds what the ad network did in this run to the run report, under "ads".
void FillAdsReport(nlohmann::json& report);
