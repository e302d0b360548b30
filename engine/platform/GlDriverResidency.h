#pragma once

namespace engine {

// In builds with AddressSanitizer: keeps the GL driver's libraries loaded until the process ends.
// SDL unloads them when the window closes, before the leak check at exit, which then finds the
// driver's own long-lived allocations unreachable and without a library name to tell them by.
// Does nothing in other builds.
void KeepGlDriverLoadedForLeakCheck();

} // namespace engine
