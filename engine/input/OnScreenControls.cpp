#include "engine/input/OnScreenControls.h"

#include "engine/input/VirtualControls.h"

namespace engine {

void OnScreenControls::OnEnable() {
    VirtualControls::Install(&layout);
}

void OnScreenControls::OnDisable() {
    VirtualControls::Uninstall(&layout);
}

} // namespace engine
