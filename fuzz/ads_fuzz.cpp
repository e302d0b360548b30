// Feeds arbitrary bytes to the ad settings reader as "ads.json". Whatever it takes must be a
// usable setting (texts not empty, numbers finite and within their ranges); anything else must
// leave the defaults, and nothing may throw, hang or grow without bound.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdSettings.h"

using QuillonPkg::AdSettings;
namespace fs = std::filesystem;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

const fs::path& Folder() {
    static const fs::path dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("blockvale-ads-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] { fs::remove_all(Folder()); });
        return d;
    }();
    return dir;
}

bool Within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false); // every bad value is logged; keep the run readable
        return true;
    }();
    (void)quiet;
    const fs::path file = Folder() / AdSettings::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const AdSettings s = AdSettings::Load(file);
    for (const std::string* t : {&s.appKey, &s.bannerId, &s.interstitialId, &s.rewardedId,
                                 &s.moreGamesLink, &s.privacyPolicyLink})
        Check(!t->empty());
    const engine::AdSimulation& sim = s.simulation;
    Check(Within(sim.fillRate, 0.0f, 1.0f) && Within(sim.failureRate, 0.0f, 1.0f));
    Check(Within(sim.latency, 0.0f, 60.0f) && Within(sim.closeDelay, 0.0f, 60.0f));
    Check(Within(sim.rewardedLength, 0.1f, 300.0f));
    Check(sim.seed <= 1000000u);

    // A file the reader refuses gives exactly the defaults.
    std::string why;
    if (size > AdSettings::kMaxFileBytes || !AdSettings::ReadObject({data, size}, &why)) {
        const AdSettings d;
        Check(s.appKey == d.appKey && s.moreGamesLink == d.moreGamesLink &&
              s.simulation.fillRate == d.simulation.fillRate &&
              s.simulation.seed == d.simulation.seed);
    }
    return 0;
}
