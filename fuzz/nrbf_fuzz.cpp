// Feeds arbitrary bytes to the save-file reader with small world limits. Whatever it accepts must
// save again and read back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/world/WorldDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEnabled(false); // unknown graphics modes warn; keep the run readable
        return true;
    }();
    (void)quiet;
    const WorldDataLimits limits{16, 2, 2};
    std::string why;
    std::optional<WorldData> record = DeserializeWorldData({data, size}, limits, &why);
    if (!record) {
        if (why.empty()) std::abort();
        return 0;
    }
    std::vector<uint8_t> again = SerializeWorldData(*record);
    if (again.empty()) std::abort();
    std::optional<WorldData> back = DeserializeWorldData(again, limits);
    if (!back || !SameContent(*back, *record)) std::abort();
    return 0;
}
