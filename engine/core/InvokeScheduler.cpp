#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

void InvokeScheduler::Schedule(Behaviour* target, std::string_view method, double due, float rate) {
    entries_.push_back(
        Entry{target->ref<Behaviour>(), target, std::string(method), due, rate, nextSeq_++});
}

void InvokeScheduler::Cancel(const Behaviour* target) {
    for (auto& e : entries_)
        if (e.key == target) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Behaviour* target, std::string_view method) {
    for (auto& e : entries_)
        if (e.key == target && e.method == method) e.cancelled = true;
}

bool InvokeScheduler::IsPending(const Behaviour* target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.key == target && e.target; });
}

bool InvokeScheduler::IsPending(const Behaviour* target, std::string_view method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.key == target && e.method == method && e.target;
    });
}

void InvokeScheduler::Fire(double now) {
    const uint64_t horizon = nextSeq_; // calls scheduled from inside a call wait a frame
    for (;;) {
        // Few calls are ever pending, so a scan for the earliest due one is cheaper than a heap
        // that would have to cope with cancellation.
        Entry* best = nullptr;
        for (auto& e : entries_) {
            if (e.cancelled || e.seq >= horizon || e.due > now) continue;
            if (!best || e.due < best->due || (e.due == best->due && e.seq < best->seq)) best = &e;
        }
        if (!best) break;
        Behaviour* target = best->target.Get();
        std::string method = best->method;
        if (!target || target->destroyed()) {
            best->cancelled = true;
            continue;
        }
        if (best->rate > 0.0f) {
            best->due += best->rate;
            best->seq = nextSeq_++; // the next repeat belongs to a later frame's pass
        } else {
            best->cancelled = true;
        }
        target->CallMethod(method);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.target; });
}

} // namespace engine
