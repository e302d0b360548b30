#pragma once

namespace engine {

enum class CursorLockMode { None, Locked };

// The pointer as the game wants it: locked (hidden, only relative motion, for mouse look) or
// free, shown or hidden. The window applies it while pumping events; without a window it is
// only a setting.
struct Cursor {
    static CursorLockMode& lockState;
    static bool& visible;
};

} // namespace engine
