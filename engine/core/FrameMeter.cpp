/*
 * Measures wall time between frame starts and the process's mean CPU time per frame, from
 * timestamps the caller passes in.
 */
#include "engine/core/FrameMeter.h"

#include <ctime>

namespace engine {

void FrameMeter::Start(double wallNow, double cpuNow) {
    intervals_.Clear();
    started_ = true;
    lastWall_ = wallNow;
    startCpu_ = lastCpu_ = cpuNow;
}

void FrameMeter::FrameBegan(double wallNow, double cpuNow) {
    // Frames before Start are ignored, and so are those after Reset until the next Start.
    if (!started_) return;
    intervals_.Add((wallNow - lastWall_) * 1000.0);
    lastWall_ = wallNow;
    lastCpu_ = cpuNow;
}

double FrameMeter::cpuMsPerFrame() const {
    if (intervals_.count() == 0) return 0.0;
    // With CPU time going from 2.0 to 2.03 s over two intervals, this gives 15 ms.
    return (lastCpu_ - startCpu_) * 1000.0 / static_cast<double>(intervals_.count());
}

void FrameMeter::Reset() {
    intervals_.Clear();
    started_ = false;
}

double FrameMeter::ProcessCpuSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace engine
