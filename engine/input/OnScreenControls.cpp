#include "engine/input/OnScreenControls.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/input/ScreenUnits.h"
#include "engine/input/VirtualControls.h"

namespace engine {
namespace {
// Weak: a scene torn down whole ends without disabling its components.
Ref<OnScreenControls> g_current;
} // namespace

OnScreenControls* OnScreenControls::Current() {
    // Another component may have installed a layout of its own since.
    OnScreenControls* c = g_current.Get();
    if (c && VirtualControls::installed() != &c->layout) return nullptr;
    return c;
}

void OnScreenControls::SetLayout(OnScreenLayout l) {
    layout = std::move(l);
    layout.Arrange(Input::screenSize(), UiUnitPixels());
}

void OnScreenControls::OnEnable() {
    layout.Arrange(Input::screenSize(), UiUnitPixels());
    VirtualControls::Install(&layout);
    g_current = ref<OnScreenControls>();
}

void OnScreenControls::Update() {
    layout.Arrange(Input::screenSize(), UiUnitPixels());
}

void OnScreenControls::OnDisable() {
    VirtualControls::Uninstall(&layout);
    if (g_current.Get() == this) g_current.Reset();
}

} // namespace engine
