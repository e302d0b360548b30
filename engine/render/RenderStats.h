#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A median of frame times without keeping every frame: counts in 0.01 ms steps up to 250 ms
// (longer frames count as 250 ms), so hours of play cost a fixed 100 kB.
class FrameTimeMedian {
  public:
    void Add(double ms);
    // 0 when nothing was added.
    double Median() const;
    int64_t count() const { return count_; }
    void Clear();

  private:
    static constexpr int kBuckets = 25001;
    std::array<uint32_t, kBuckets> buckets_{};
    int64_t count_ = 0;
};

// What the renderer did, for logs and the run report.
struct RenderStats {
    static std::string backend; // "none" until a renderer starts
    static int drawCalls;       // mesh draws of the last frame, shadow casters included
    static int shadowDrawCalls;
    static int visibleObjects;
    static int culledObjects;
    static FrameTimeMedian frameCpuMs; // the frame's simulation and draw submission
    static void Reset();
};

} // namespace engine
