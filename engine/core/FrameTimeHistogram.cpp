#include "engine/core/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameTimeHistogram::Add(double ms) {
    if (!(ms >= 0.0)) ms = 0.0; // NaN and negatives
    if (std::isinf(ms)) ms = 1e300;
    worst_ = std::max(worst_, ms);
    auto i = static_cast<size_t>(std::min(ms * 100.0 + 0.5, double(kBuckets - 1)));
    ++buckets_[i];
    ++count_;
}

double FrameTimeHistogram::Percentile(double q) const {
    if (count_ == 0) return 0.0;
    q = std::clamp(std::isnan(q) ? 0.5 : q, 0.0, 1.0);
    // The frame at rank ceil(q * n), counted from 1; for the median of an even count, the lower
    // middle.
    auto rank = static_cast<int64_t>(std::ceil(q * static_cast<double>(count_)));
    rank = std::clamp<int64_t>(rank, 1, count_);
    int64_t seen = 0;
    for (size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        // The last bucket holds everything past the table's end, whose top is the worst.
        if (seen >= rank)
            return i + 1 == buckets_.size() ? worst_
                                            : std::min(static_cast<double>(i) / 100.0, worst_);
    }
    return worst_;
}

int64_t FrameTimeHistogram::CountOver(double ms) const {
    if (count_ == 0 || !(ms < worst_)) return 0;
    int64_t n = 0;
    // Bucket i holds times that round to i / 100 ms; those above `ms` start one step past it.
    const double first = std::floor(ms * 100.0 + 0.5) + 1.0;
    for (size_t i = static_cast<size_t>(std::max(first, 0.0)); i < buckets_.size(); ++i)
        n += buckets_[i];
    return n;
}

void FrameTimeHistogram::Clear() {
    buckets_.fill(0);
    count_ = 0;
    worst_ = 0.0;
}

} // namespace engine
