#include "engine/platform/ProcessMemory.h"

#include <fstream>
#include <malloc.h>
#include <string>

namespace engine {

namespace {

// A "Name:   1234 kB" line of /proc/self/status.
int64_t StatusKb(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, name.size(), name) != 0 || line.size() <= name.size() ||
            line[name.size()] != ':')
            continue;
        try {
            return std::stoll(line.substr(name.size() + 1));
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

} // namespace

int64_t ResidentMemoryKb() {
    return StatusKb("VmRSS");
}

int64_t PeakResidentMemoryKb() {
    return StatusKb("VmHWM");
}

int64_t HeapInUseKb() {
#ifdef __GLIBC__
    const struct mallinfo2 m = mallinfo2();
    return static_cast<int64_t>((m.uordblks + m.hblkhd) / 1024);
#else
    // Only glibc counts its heap for us (the browser build's allocator does not).
    return 0;
#endif
}

} // namespace engine
