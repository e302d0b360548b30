#pragma once
#include <cstdint>

namespace engine {

// This process's memory as the system counts it, in KiB: what is resident now, and the most that
// ever was. 0 where the system does not say.
int64_t ResidentMemoryKb();
int64_t PeakResidentMemoryKb();
// What the program holds on its heap now. Unlike the resident size it falls again when memory is
// freed: the allocator keeps freed pages mapped, so the resident size stays at its highest. 0
// where the allocator does not say (the browser build).
int64_t HeapInUseKb();

} // namespace engine
