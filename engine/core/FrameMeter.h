#pragma once
#include <cstdint>

#include "engine/core/FrameTimeHistogram.h"

namespace engine {

// What a player feels: the wall-clock time from one frame's start to the next (simulation,
// drawing, the driver's work in the swap and any wait), and the CPU time the whole process spent
// per frame, the GL driver's threads included. Counting starts at Start, so a loading stall can
// be left out.
class FrameMeter {
  public:
    // Begins counting at the frame that starts at `wallNow` seconds, with the process having used
    // `cpuNow` seconds of CPU.
    void Start(double wallNow, double cpuNow);
    bool started() const { return started_; }
    // Called at the start of every frame.
    void FrameBegan(double wallNow, double cpuNow);

    const FrameTimeHistogram& intervalsMs() const { return intervals_; }
    // Mean over the frames counted so far; 0 before any.
    double cpuMsPerFrame() const;
    void Reset();

    // Seconds of CPU this process has used, all threads together.
    static double ProcessCpuSeconds();

  private:
    FrameTimeHistogram intervals_;
    bool started_ = false;
    double lastWall_ = 0.0, startCpu_ = 0.0, lastCpu_ = 0.0;
};

} // namespace engine
