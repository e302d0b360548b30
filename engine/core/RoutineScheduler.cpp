#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

bool RoutineScheduler::Step(Routine::Handle h) {
    // By handle, not by entry: the routine may start others, which can move the entries.
    h.promise().wait = Routine::WaitKind::None;
    h.resume();
    return !h.done();
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = nextId_++;
    entries_.push_back(Entry{h, owner->ref<Behaviour>(), owner, id});
    // Run to the first wait right away. Index, not reference: the routine may start others.
    size_t index = entries_.size() - 1;
    ++resuming_;
    bool alive = Step(h);
    --resuming_;
    if (!alive) entries_[index].dead = true;
    SweepDead();
    return RoutineId{id};
}

void RoutineScheduler::SweepDead() {
    // A frame may only go while nothing is running on it, so only the outermost call sweeps.
    if (resuming_ != 0) return;
    for (auto& d : entries_)
        if (d.dead && d.handle) {
            d.handle.destroy();
            d.handle = {};
        }
    std::erase_if(entries_, [](const Entry& x) { return !x.handle; });
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id.value) e.dead = true;
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e.key == owner) e.dead = true;
}

size_t RoutineScheduler::size() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Resume(double gameTime, double unscaledTime, int64_t frame) {
    ++resuming_;
    size_t n = entries_.size(); // routines started during this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        if (!entries_[i].owner || entries_[i].owner->destroyed()) {
            entries_[i].dead = true;
            continue;
        }
        auto& p = entries_[i].handle.promise();
        if (frame <= p.afterFrame) continue;
        bool ready = false;
        switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            ready = true;
            break;
        case Routine::WaitKind::GameSeconds:
            ready = gameTime >= p.until;
            break;
        case Routine::WaitKind::RealSeconds:
            ready = unscaledTime >= p.until;
            break;
        }
        if (!ready) continue;
        if (!Step(entries_[i].handle)) entries_[i].dead = true;
    }
    --resuming_;
    SweepDead();
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

} // namespace engine
