#include "engine/ui/EventList.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void EventList::Invoke() const {
    // A call may add to the list; the calls of this event are those present when it fired.
    const std::vector<Call> calls = calls_;
    for (const Call& c : calls) {
        if (c.fn) {
            c.fn();
            continue;
        }
        Behaviour* b = c.target.Get();
        if (!b) continue;
        if (!b->CallMethod(c.method))
            Log::Warning("UI: \"{}\" has no method {} to call", b->sceneObject().name, c.method);
    }
}

} // namespace engine
