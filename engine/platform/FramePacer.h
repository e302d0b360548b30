#pragma once

namespace engine {

// Keeps frames from starting more often than a target rate. The pacer only computes how long to
// wait; the caller sleeps, so it can be tested without a clock. A missed deadline is not made
// up with shorter frames later: the schedule restarts from the late frame.
class FramePacer {
  public:
    // targetFps <= 0 means no cap.
    void SetTarget(int targetFps);
    int target() const { return targetFps_; }

    // Seconds to wait before the next frame may begin, given the time now; 0 when it may begin
    // at once. Call FrameStarted when it does.
    double WaitBeforeNextFrame(double now) const;
    void FrameStarted(double now);

  private:
    int targetFps_ = 0;
    double nextStart_ = -1.0;
};

} // namespace engine
