#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

// Delayed and repeating calls by method name, fired in due order (ties in the order scheduled)
// after Update each frame. A call scheduled while calls are firing waits for the next frame.
class InvokeScheduler {
  public:
    void Schedule(Behaviour* target, std::string_view method, double due, float rate);
    void Cancel(const Behaviour* target);
    void Cancel(const Behaviour* target, std::string_view method);
    bool IsPending(const Behaviour* target) const;
    bool IsPending(const Behaviour* target, std::string_view method) const;
    // Fires every call due at game time `now`.
    void Fire(double now);
    size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        Ref<Behaviour> target;
        const Behaviour* key;
        std::string method;
        double due;
        float rate; // <= 0: once
        uint64_t seq;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    uint64_t nextSeq_ = 1;
};

} // namespace engine
