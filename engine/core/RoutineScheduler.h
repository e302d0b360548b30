#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Runs the started routines: resumes each whose wait is over, once per frame after the delayed
// calls. A routine's coroutine frame is destroyed when it finishes or is stopped.
class RoutineScheduler {
  public:
    ~RoutineScheduler() { Clear(); }
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour* owner);
    void Resume(double gameTime, double unscaledTime, int64_t frame);
    size_t size() const;
    void Clear();

  private:
    struct Entry {
        Routine::Handle handle;
        Ref<Behaviour> owner;
        const Behaviour* key;
        uint64_t id;
        bool dead = false;
    };
    void SweepDead();
    static bool Step(Routine::Handle h); // resumes once; false when the routine is over
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
};

} // namespace engine
