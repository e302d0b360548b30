#include "engine/render/RenderStats.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string RenderStats::backend = "none";
int RenderStats::drawCalls = 0;
int RenderStats::shadowDrawCalls = 0;
int RenderStats::visibleObjects = 0;
int RenderStats::culledObjects = 0;
FrameTimeMedian RenderStats::frameCpuMs;

void RenderStats::Reset() {
    backend = "none";
    drawCalls = shadowDrawCalls = visibleObjects = culledObjects = 0;
    frameCpuMs.Clear();
}

void FrameTimeMedian::Add(double ms) {
    if (!(ms >= 0.0)) ms = 0.0; // NaN and negatives
    auto i = static_cast<size_t>(std::min(std::lround(ms * 100.0), long(kBuckets - 1)));
    ++buckets_[i];
    ++count_;
}

double FrameTimeMedian::Median() const {
    if (count_ == 0) return 0.0;
    // The lower median for an even count.
    int64_t want = (count_ - 1) / 2, seen = 0;
    for (size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        if (seen > want) return static_cast<double>(i) / 100.0;
    }
    return static_cast<double>(kBuckets - 1) / 100.0;
}

void FrameTimeMedian::Clear() {
    buckets_.fill(0);
    count_ = 0;
}

} // namespace engine
