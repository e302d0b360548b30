#pragma once

namespace engine {

// Keeps freed memory in the process instead of giving it back to the system at once. A software
// GL driver frees and allocates large blocks on its threads every frame; with glibc's default
// thresholds each of them comes back as fresh pages, and the page faults cost more than the
// drawing. Call once at start-up, before the driver starts; later calls change nothing.
void TuneAllocatorForGraphics();

} // namespace engine
