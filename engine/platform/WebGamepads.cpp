/*
 * Merges the browser's controllers into one pad and passes its state to Gamepad. Poll takes a
 * fresh sample, joins the pads' buttons by OR and their axes by the strongest reading, then
 * compares the result with pads_ and held_ from the call before. Connection and button changes are
 * thus passed on once, while axes are sent on each call that finds a pad.
 */
#include "engine/platform/WebGamepads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emscripten/html5.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Button indices of the standard mapping, in the order of PadButton.
constexpr int kStandardButton[] = {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 12, 13, 14, 15};
constexpr int kLeftTrigger = 6, kRightTrigger = 7;

} // namespace

void WebGamepads::Poll() {
    // Without a sample the state last passed on stays as it is.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int slots = emscripten_get_num_gamepads();
    int pads = 0;
    std::string name;
    std::array<bool, static_cast<size_t>(PadButton::Count)> held{};
    float axes[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < slots; ++i) {
        EmscriptenGamepadEvent pad{};
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
            continue;
        if (std::strcmp(pad.mapping, "standard") != 0) continue;
        if (pads++ == 0) name = pad.id;
        for (size_t b = 0; b < held.size(); ++b) {
            // held is sized by PadButton::Count, so the table needs an entry for each PadButton.
            const int k = kStandardButton[b];
            if (k < pad.numButtons && pad.digitalButton[k]) held[b] = true;
        }
        // Whichever pad is pushed furthest drives each axis.
        for (int a = 0; a < 4 && a < pad.numAxes; ++a)
            if (std::abs(pad.axis[a]) > std::abs(axes[a]))
                axes[a] = static_cast<float>(pad.axis[a]);
        if (kLeftTrigger < pad.numButtons)
            axes[4] = std::max(axes[4], static_cast<float>(pad.analogButton[kLeftTrigger]));
        if (kRightTrigger < pad.numButtons)
            axes[5] = std::max(axes[5], static_cast<float>(pad.analogButton[kRightTrigger]));
    }
    if (pads != pads_) {
        if (pads > pads_) Log::Info("Controllers: \"{}\" connected", name);
        if (pads < pads_) Log::Info("Controllers: a controller was disconnected");
        Gamepad::SetConnected(pads, name);
        pads_ = pads;
        // The return below skips the button comparison when no pad is left, so held_ is reset
        // here; a pad that comes back with a button down then reports a new press.
        if (pads == 0) held_.fill(false);
    }
    if (pads == 0) return;
    for (size_t b = 0; b < held.size(); ++b)
        if (held[b] != held_[b]) {
            Gamepad::SetButton(static_cast<PadButton>(b), held[b]);
            held_[b] = held[b];
        }
    for (int a = 0; a < 6; ++a) Gamepad::SetAxis(static_cast<PadAxis>(a), axes[a]);
}

} // namespace engine
