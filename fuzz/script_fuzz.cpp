// Feeds arbitrary text to the input-script parser. Whatever it accepts must hold only what the
// script rules allow, and must replay into Input without harm.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyNames.h"

using engine::InputScript;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Checks one event by itself; the order between events is checked by the caller. The finite checks
// come first because the numbers are used for every verb, whatever its own range.
void CheckEvent(const InputScript::Event& e) {
    Check(std::isfinite(e.time) && e.time >= 0.0 && e.line > 0);
    Check(std::isfinite(e.a) && std::isfinite(e.b) && std::isfinite(e.c));
    if (e.verb == "key") {
        Check(engine::KeyNames::IsKey(e.name));
    } else if (e.verb == "touch") {
        // Comparing with the floor demands a whole number: 2 passes, 2.5 does not.
        Check(e.a >= 0 && e.a <= InputScript::kMaxTouchId && e.a == std::floor(e.a));
    } else if (e.verb == "axis") {
        Check(e.a >= -1.0f && e.a <= 1.0f && !e.name.empty());
    } else if (e.verb == "mouse" && e.action != "move") {
        // Only the other mouse actions are held to 0, 1 or 2; a move may carry any finite value
        // here.
        Check(e.a == 0 || e.a == 1 || e.a == 2);
    } else if (e.verb == "aim") {
        Check(e.a >= 0.0f && !e.tags.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<InputScript> script = InputScript::Parse(text, &why);
    if (!script) {
        Check(!why.empty());
        return 0;
    }
    // Events must come in time order, and equal times are allowed. After the loop this is the time
    // of the last event, or 0 for a script without events.
    double last = 0.0;
    for (const InputScript::Event& e : script->events()) {
        CheckEvent(e);
        Check(e.time >= last);
        last = e.time;
    }
    // Input is shared by all inputs run in this process, so what the previous script pressed must
    // not leak into this one.
    engine::Input::Reset();
    size_t calls = 0;
    // Applying up to the last event's time makes every event due at once, which is why the script
    // must be finished afterwards. The second callback answers with a huge but finite point, to
    // push extreme positions through the replay.
    script->Apply(last, [&](const std::string&, const std::string&,
                            const std::optional<engine::MethodArgument>&) { ++calls; },
                  [](const std::vector<std::string>&) { return glm::vec2(1e30f, -1e30f); });
    engine::Input::BeginFrame();
    Check(script->finished());
    return 0;
}
