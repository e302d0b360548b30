#include "game/world/WorldSizes.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

namespace {

constexpr long long kCellsPerChunk = 16LL * 16 * 16;
// Measured on the desktop: the game scene of a small world, less its grid, with the window's
// drawing, rounded up.
constexpr int kBaseMB = 96;

} // namespace

int WorldMemoryMB(const WorldSize& size) {
    const long long cells =
        static_cast<long long>(size.width) * size.width * size.height * kCellsPerChunk;
    return static_cast<int>(cells >> 20) + kBaseMB;
}

bool TooLittleMemory(const WorldSize& size, int deviceMB) {
    return deviceMB > 0 && static_cast<long long>(WorldMemoryMB(size)) * 2 > deviceMB;
}

int DeviceMemoryMB() {
#ifdef __EMSCRIPTEN__
    // Browsers round the device's memory to a few steps and keep a page within its own limit.
    constexpr int kPageLimitMB = 2048;
    const int device = EM_ASM_INT({ return Math.round((navigator.deviceMemory || 0) * 1024); });
    return device > 0 ? std::min(device, kPageLimitMB) : kPageLimitMB;
#else
    return engine::Application::SystemMemorySizeMB();
#endif
}

const WorldSize& ChosenWorldSize() {
    const std::string name = engine::Preferences::GetString(kWorldSizeKey, kWorldSizes[0].name);
    for (const WorldSize& s : kWorldSizes)
        if (name == s.name) return s;
    engine::Log::Warning("World: the preference {} is \"{}\", which is no world size; new worlds "
                         "are Small until another size is chosen",
                         kWorldSizeKey, name);
    return kWorldSizes[0];
}

int WorldSizeIndex(int width, int height) {
    for (size_t i = 0; i < kWorldSizes.size(); ++i)
        if (kWorldSizes[i].width == width && kWorldSizes[i].height == height)
            return static_cast<int>(i);
    return -1;
}
