#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

enum class Phase { Enter, Stay, Exit };

void Tell(SceneObject& receiver, Phase phase, Collider& other) {
    // Behaviours added by a report wait for the next step; none are removed before frame end.
    const size_t n = receiver.components().size();
    for (size_t i = 0; i < n && i < receiver.components().size(); ++i) {
        Component* c = receiver.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (phase) {
        case Phase::Enter:
            c->OnTriggerEnter(other);
            break;
        case Phase::Stay:
            c->OnTriggerStay(other);
            break;
        case Phase::Exit:
            c->OnTriggerExit(other);
            break;
        }
    }
}

// The trigger's own object first, so that a pickup hears of its toucher before the toucher can
// switch it off.
void TellBoth(Phase phase, Collider& a, Collider& b) {
    Collider& first = !a.isTrigger() && b.isTrigger() ? b : a;
    Collider& second = &first == &a ? b : a;
    Tell(first.sceneObject(), phase, second);
    Tell(second.sceneObject(), phase, first);
}

} // namespace

void TriggerTracker::Update(std::vector<Overlap>& overlaps) {
    for (auto& o : overlaps)
        if (o.second < o.first) std::swap(o.first, o.second);
    std::sort(overlaps.begin(), overlaps.end());
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());

    struct Event {
        Phase phase;
        Overlap pair;
    };
    std::vector<Event> events;
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < overlaps.size()) {
        if (j == overlaps.size() || (i < pairs_.size() && pairs_[i] < overlaps[j])) {
            events.push_back({Phase::Exit, pairs_[i++]});
        } else if (i == pairs_.size() || overlaps[j] < pairs_[i]) {
            events.push_back({Phase::Enter, overlaps[j++]});
        } else {
            events.push_back({Phase::Stay, overlaps[j++]});
            ++i;
        }
    }
    // Reports may end overlaps (a pickup switching its collider off): those changes must land in
    // the new set, so it is in place before anyone is told.
    pairs_ = overlaps;
    std::vector<Ended> ended;
    ended.swap(ended_);

    for (auto& e : ended)
        TellBoth(Phase::Exit, static_cast<Collider&>(*e.a), static_cast<Collider&>(*e.b));
    for (auto& e : events) TellBoth(e.phase, *e.pair.first, *e.pair.second);
}

void TriggerTracker::Forget(Collider* c, bool report) {
    auto it = std::remove_if(pairs_.begin(), pairs_.end(), [&](const Overlap& o) {
        if (o.first != c && o.second != c) return false;
        if (report)
            ended_.push_back({o.first->shared_from_this(), o.second->shared_from_this(),
                              o.first->sceneObject().shared_from_this(),
                              o.second->sceneObject().shared_from_this()});
        return true;
    });
    pairs_.erase(it, pairs_.end());
}

void TriggerTracker::Clear() {
    pairs_.clear();
    ended_.clear();
}

} // namespace engine
