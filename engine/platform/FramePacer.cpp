#include "engine/platform/FramePacer.h"

namespace engine {

void FramePacer::SetTarget(int targetFps) {
    if (targetFps == targetFps_) return;
    targetFps_ = targetFps > 0 ? targetFps : 0;
    nextStart_ = -1.0;
}

double FramePacer::WaitBeforeNextFrame(double now) const {
    if (targetFps_ <= 0 || nextStart_ < 0.0) return 0.0;
    double wait = nextStart_ - now;
    return wait > 0.0 ? wait : 0.0;
}

void FramePacer::FrameStarted(double now) {
    if (targetFps_ <= 0) return;
    const double period = 1.0 / targetFps_;
    // Stay on the schedule while frames keep up; after a late frame (more than one period behind)
    // start again from now instead of racing to catch up.
    if (nextStart_ < 0.0 || now - nextStart_ > period)
        nextStart_ = now + period;
    else
        nextStart_ += period;
}

} // namespace engine
