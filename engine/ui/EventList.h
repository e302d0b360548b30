#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// A list of calls a scene wires to an event (a button's click, an object being enabled): plain
// functions, or methods called by name on a behaviour, which are skipped once the behaviour is
// gone. Calls run in the order they were added.
class EventList {
  public:
    void AddListener(std::function<void()> fn) { calls_.push_back({std::move(fn), {}, {}}); }
    void AddCall(Ref<Behaviour> target, std::string method) {
        calls_.push_back({{}, std::move(target), std::move(method)});
    }
    void Clear() { calls_.clear(); }
    size_t size() const { return calls_.size(); }
    bool empty() const { return calls_.empty(); }

    void Invoke() const;

  private:
    struct Call {
        std::function<void()> fn;
        Ref<Behaviour> target;
        std::string method;
    };
    std::vector<Call> calls_;
};

} // namespace engine
