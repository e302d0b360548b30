#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Frame times without keeping every frame: counts in 0.01 ms steps up to 250 ms (longer frames
// count as 250 ms in the table), so hours of play cost a fixed 100 kB. The worst frame is kept
// exactly.
class FrameTimeHistogram {
  public:
    void Add(double ms);
    // 0 when nothing was added.
    double Median() const { return Percentile(0.5); }
    // The smallest time that at least the share `q` (0 to 1) of the frames do not exceed.
    double Percentile(double q) const;
    double worst() const { return worst_; }
    // Frames that took longer than `ms`.
    int64_t CountOver(double ms) const;
    int64_t count() const { return count_; }
    void Clear();

  private:
    static constexpr int kBuckets = 25001;
    std::array<uint32_t, kBuckets> buckets_{};
    int64_t count_ = 0;
    double worst_ = 0.0;
};

} // namespace engine
